/*
 * Measures the turn still needed to face a point, and keeps a bot's aim error as a shrinking drift
 * plus a wobble drawn anew on each tracked frame.
 */
#include "bots/bot_aim.h"

#include <cmath>

#include "platform/math/random.h"
#include "platform/math/scalar.h"

namespace brimhold {

AimError AimErrorTowards(Vec3 eye, float eyeYaw, float eyePitch, Vec3 point) {
  const Vec3 to = point - eye;
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  // Yaw 0 looks along z and grows towards x, so a point at x 1, z 1 lies at 45 degrees.
  const float yaw = std::atan2(to.x, to.z) * Rad2Deg;
  const float pitch = -std::atan2(to.y, flat) * Rad2Deg;
  return {DeltaAngle(eyeYaw, yaw), pitch - eyePitch};
}

void BotAim::Acquire(RandomSource& random) {
  const float angle = random.Range(0.0f, 2 * Pi);
  const float size = figures_->firstAimErrorDegrees * random.Range(0.5f, 1.0f);
  drift_ = {size * std::cos(angle), size * std::sin(angle)};
  wobble_ = {};
}

void BotAim::Track(float dt, RandomSource& random) {
  // The exponential shrinks the drift equally over the same time at different frame rates.
  const float keep = std::exp(-figures_->aimClosingPerSecond * dt);
  drift_ = {drift_.yaw * keep, drift_.pitch * keep};
  const float wobble = figures_->aimWobbleDegrees;
  wobble_ = {random.Range(-wobble, wobble), random.Range(-wobble, wobble)};
}

}  // namespace brimhold
