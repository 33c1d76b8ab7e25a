#pragma once

#include <optional>

namespace brimhold {

inline constexpr float ExplosiveReachMin = 10;  // closer, the blast would reach the thrower
inline constexpr float ExplosiveReachMax = 35;  // metres
inline constexpr float GroupRadius = 8.5f;      // enemies this close to the target share its blast
inline constexpr int GroupSize = 2;

// A fight's target as the equipment slot sees it.
struct ExplosiveTarget {
  float distance = 0;
  int enemiesNearTarget = 1;  // the target itself included
  bool carriesFlag = false;
};

// Whether the equipment slot (grenades, launchers) is worth drawing: it holds rounds and the
// target is in reach and either stands with others or carries a flag.
bool WantsExplosive(bool equipmentHasAmmo, const std::optional<ExplosiveTarget>& target);

// How far above the straight line a projectile of that speed is aimed so that it comes down
// at that distance (the flatter of the two arcs); the steepest, 45 degrees, beyond its reach.
float LoftDegrees(float distance, float speed);

}  // namespace brimhold
