#pragma once

#include "bots/bot_skill.h"
#include "platform/math/vec3.h"

namespace brimhold {

class RandomSource;

// How far the view must still turn to look at a point: yaw to the right and pitch
// downwards, in degrees, from an eye with the given yaw and pitch (pitch positive down).
struct AimError {
  float yaw = 0;
  float pitch = 0;
};
AimError AimErrorTowards(Vec3 eye, float eyeYaw, float eyePitch, Vec3 point);

// Where a bot means to aim, off its target by an error that starts large on a new target
// and closes in while the bot keeps tracking it, down to a wobble that never goes away.
class BotAim {
public:
  explicit BotAim(const BotSkillFigures& figures) : figures_(&figures) {}

  // A new target: the error starts in a random direction, at most the skill's first error.
  void Acquire(RandomSource& random);
  // Another frame on the same target.
  void Track(float dt, RandomSource& random);
  // The angles the bot adds to the true direction of its target.
  AimError Offset() const { return {drift_.yaw + wobble_.yaw, drift_.pitch + wobble_.pitch}; }

private:
  const BotSkillFigures* figures_;
  AimError drift_;
  AimError wobble_;
};

}  // namespace brimhold
