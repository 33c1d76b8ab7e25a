#include "visuals/explosion_view.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "weapons/explosion.h"

namespace brimhold {
namespace {

constexpr float FireSeconds = 0.6f;
constexpr float FireballSize = 4.5f;  // metres across at its largest
constexpr Color Flame{1.8f, 0.9f, 0.25f, 1};
constexpr Color Embers{0.6f, 0.2f, 0.05f, 1};
constexpr Color Smoke{0.28f, 0.27f, 0.25f, 1};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Where the puffs of a cloud sit around its centre, as fractions of its size, and how big.
struct Puff {
  Vec3 offset;
  float size;
};
constexpr Puff Puffs[] = {{{0, 0, 0}, 1},
                          {{0.3f, 0.1f, 0.1f}, 0.6f},
                          {{-0.3f, 0.05f, 0.15f}, 0.65f},
                          {{0.1f, 0.3f, -0.25f}, 0.55f},
                          {{-0.15f, 0.35f, -0.1f}, 0.5f},
                          {{0.05f, -0.1f, 0.35f}, 0.55f}};

// A cloud of balls (the unit capsule is a sphere when it is as tall as it is wide).
void Cloud(const ShapeMeshes& meshes, Vec3 at, float size, Color color, std::vector<ModelPart>& parts) {
  for (const Puff& puff : Puffs)
    parts.push_back(
        {meshes.capsule, {at + puff.offset * size, Quat::Identity(), Vec3::One() * (size * puff.size), color}});
}

}  // namespace

void AddExplosionParts(const ShapeMeshes& meshes, std::vector<ModelPart>& parts) {
  for (const Explosion* blast : FindObjectsOfType<Explosion>()) {
    const Vec3 at = blast->transform().position();
    const float age = std::max(blast->Age(), 0.0f);
    if (age < FireSeconds) {
      const float t = age / FireSeconds;
      Cloud(meshes, at + Vec3{0, 0.6f, 0}, FireballSize * (0.3f + 0.7f * t), Mix(Flame, Embers, t), parts);
      continue;
    }
    const float left = std::max(blast->DisappearIn - FireSeconds, 0.01f);
    const float t = std::min((age - FireSeconds) / left, 1.0f);
    Cloud(meshes, at + Vec3{0, 1 + 2 * t, 0}, FireballSize * (1 - 0.8f * t), Smoke, parts);
  }
}

}  // namespace brimhold
