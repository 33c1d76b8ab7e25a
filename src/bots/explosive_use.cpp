/*
 * Judges whether a throw is worth making from range, crowding and a carried flag, and finds its
 * launch elevation from drag-free projectile motion.
 */
#include "bots/explosive_use.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"

namespace brimhold {
namespace {

constexpr float Gravity = 9.81f;

}  // namespace

bool WantsExplosive(bool equipmentHasAmmo, const std::optional<ExplosiveTarget>& target) {
  if (!equipmentHasAmmo || !target) return false;
  if (target->distance < ExplosiveReachMin || target->distance > ExplosiveReachMax) return false;
  return target->carriesFlag || target->enemiesNearTarget >= GroupSize;
}

float LoftDegrees(float distance, float speed) {
  if (!(speed > 0) || !(distance > 0)) return 0;
  // The cap keeps asin defined: 50 m at 20 m/s gives 1.23, cut to 1, hence 45 degrees.
  const float reach = std::min(1.0f, Gravity * distance / (speed * speed));
  return 0.5f * std::asin(reach) * Rad2Deg;
}

}  // namespace brimhold
