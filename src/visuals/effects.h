#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "visuals/shape_meshes.h"

namespace brimhold {

// Short-lived shot effects from fixed pools: nothing is allocated while shooting, and
// when a pool is full the oldest effect makes way.
class ShotEffects {
public:
  static constexpr std::size_t FlashCapacity = 16;
  static constexpr std::size_t TracerCapacity = 64;
  static constexpr std::size_t ImpactCapacity = 64;
  static constexpr std::size_t HoleCapacity = 128;
  static constexpr float FlashSeconds = 0.05f;
  static constexpr float TracerSeconds = 0.08f;
  static constexpr float ImpactSeconds = 0.4f;
  static constexpr float HoleSeconds = 20;

  void MuzzleFlash(Vec3 position, Quat rotation);
  void Tracer(Vec3 from, Vec3 to);
  // A puff where a shot hit, and a hole left on the surface.
  void Impact(Vec3 position, Vec3 normal);

  void Update(float dt);
  void AddParts(const ShapeMeshes& meshes, std::vector<ModelPart>& parts) const;
  std::size_t Live() const;

private:
  struct Effect {
    Vec3 position;
    Quat rotation = Quat::Identity();
    float length = 0;
    float age = 0;
    bool live = false;
  };
  template <std::size_t N> struct Pool {
    std::array<Effect, N> slots;
    std::size_t next = 0;
    Effect& Take() {
      Effect& e = slots[next];
      next = (next + 1) % N;
      e = Effect{};
      e.live = true;
      return e;
    }
  };

  Pool<FlashCapacity> flashes_;
  Pool<TracerCapacity> tracers_;
  Pool<ImpactCapacity> impacts_;
  Pool<HoleCapacity> holes_;
};

}  // namespace brimhold
