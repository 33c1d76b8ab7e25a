/*
 * Turns raw positions and shots into what a bot is aware of. Perceive filters the other players by
 * hearing and view, then by the caller's sight test, and BotReaction holds back the response to
 * whoever is noticed.
 */
#include "bots/bot_senses.h"

#include <cmath>
#include <limits>

#include "bots/bot_aim.h"

namespace brimhold {

bool InView(const BotSkillFigures& figures, Vec3 eye, float eyeYaw, float eyePitch, Vec3 point) {
  if (Vec3::Distance(eye, point) > figures.sightMetres) return false;
  const AimError off = AimErrorTowards(eye, eyeYaw, eyePitch, point);
  // Yaw and pitch errors are combined, so the view is a round cone: with 110 degrees the limit is
  // 55, and 40 off in both axes gives about 56.6, out of view.
  return std::hypot(off.yaw, off.pitch) <= figures.fieldOfViewDegrees / 2;
}

bool InEarshot(const BotSkillFigures& figures, Vec3 ear, Vec3 shot) {
  return Vec3::Distance(ear, shot) <= figures.hearingMetres;
}

Perception Perceive(const BotSkillFigures& figures, Vec3 eye, float eyeYaw, float eyePitch,
                    std::span<const Sighting> others, const std::function<bool(const Sighting&)>& inSight) {
  Perception seen;
  float nearest = std::numeric_limits<float>::max();
  for (const Sighting& other : others) {
    const float distance = Vec3::Distance(eye, other.aimPoint);
    const bool heard = other.shooting && InEarshot(figures, eye, other.aimPoint);
    // Set before the sight test, so a shooter behind a wall still leaves a position to look into
    // while actor stays 0.
    if (heard && (!seen.heard || distance < Vec3::Distance(eye, *seen.heard))) seen.heard = other.aimPoint;
    if (distance >= nearest || !(heard || InView(figures, eye, eyeYaw, eyePitch, other.aimPoint))) continue;
    if (!inSight(other)) continue;
    // Only a player who passed the sight test narrows the search; otherwise a hidden player close
    // by would mask a visible one farther off.
    nearest = distance;
    seen.actor = other.actor;
    seen.aimPoint = other.aimPoint;
  }
  return seen;
}

bool BotReaction::Notice(int target, float dt) {
  // Target 0 counts as a change too, so losing a target for one frame brings back the full delay.
  if (target != target_) {
    target_ = target;
    left_ = figures_->reactionSeconds;
  }
  if (target == 0) return false;
  left_ -= dt;
  return left_ <= 0;
}

}  // namespace brimhold
