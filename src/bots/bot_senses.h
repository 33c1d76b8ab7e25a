#pragma once

#include <functional>
#include <optional>
#include <span>

#include "bots/bot_skill.h"
#include "platform/math/vec3.h"

namespace brimhold {

// Whether a point lies inside the cone an eye with this yaw and pitch sees, within the
// skill's sight distance.
bool InView(const BotSkillFigures& figures, Vec3 eye, float eyeYaw, float eyePitch, Vec3 point);

// Whether a shot at `shot` is close enough to be heard at `ear`.
bool InEarshot(const BotSkillFigures& figures, Vec3 ear, Vec3 shot);

// Another player as a bot takes it in: who, where it would aim, whether it is shooting.
struct Sighting {
  int actor = 0;
  Vec3 aimPoint;
  bool shooting = false;
};

struct Perception {
  int actor = 0;  // the player to fight; 0: none
  Vec3 aimPoint;
  std::optional<Vec3> heard;  // a shot heard, whether or not its shooter can be seen
};

// The nearest player the bot sees (in view, nothing solid in between) or hears shooting
// with nothing in between; the sight test is only run for players that could count.
Perception Perceive(const BotSkillFigures& figures, Vec3 eye, float eyeYaw, float eyePitch,
                    std::span<const Sighting> others, const std::function<bool(const Sighting&)>& inSight);

// The delay between noticing a target and acting on it: the full reaction time on a new
// target, counted down while the same one stays noticed.
class BotReaction {
public:
  explicit BotReaction(const BotSkillFigures& figures) : figures_(&figures) {}

  // The target noticed this frame (0: none); true once the bot has reacted to it.
  bool Notice(int target, float dt);
  int Target() const { return target_; }

private:
  const BotSkillFigures* figures_;
  int target_ = 0;
  float left_ = 0;
};

}  // namespace brimhold
