#include "weapons/projectile_templates.h"

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "util/components/destroy_after.h"
#include "weapons/local_bullet.h"

namespace brimhold {
namespace {

constexpr float BulletHoleSeconds = 10;
constexpr float ImpactSeconds = 1;

Templates::TemplateBuilder RecycledAfter(float seconds) {
  return [seconds](GameObject& root) { root.AddComponent<DestroyAfter>()->destroyAfter = seconds; };
}

}  // namespace

void RegisterProjectileTemplates() {
  Templates& templates = Templates::Current();
  templates.Register("LocalBullet", [](GameObject& root) { root.AddComponent<LocalBullet>(); });
  templates.Register("BulletHole", RecycledAfter(BulletHoleSeconds));
  templates.Register("ImpactParticle", RecycledAfter(ImpactSeconds));
}

}  // namespace brimhold
