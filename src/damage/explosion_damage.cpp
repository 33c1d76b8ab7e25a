/*
 * Computes explosion damage from strength, radius and distance, keeping no state.
 */
#include "damage/explosion_damage.h"

#include <algorithm>
#include <cmath>

namespace brimhold {
namespace {

constexpr float MinimumDamage = 0.5f;

bool IsPositive(float value) { return std::isfinite(value) && value > 0; }

}  // namespace

float ExplosionDamageAt(float damage, float radius, float distance) {
  if (!IsPositive(damage) || !IsPositive(radius) || !std::isfinite(distance) || distance > radius) return 0;
  // With damage 100 and radius 10, distance 4 gives 60 and distance 10 gives 0, raised to 0.5. The
  // outer minimum keeps a damage of 0.2 at 0.2.
  const float falloff = damage * (radius - std::max(distance, 0.0f)) / radius;
  return std::min(std::max(falloff, MinimumDamage), damage);
}

}  // namespace brimhold
