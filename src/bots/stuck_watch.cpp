/*
 * Measures how long a bot stays near an anchor point and escalates the way out each time the limit
 * passes.
 */
#include "bots/stuck_watch.h"

namespace brimhold {

Unstick StuckWatch::Note(Vec3 position, float dt) {
  if (!anchored_ || Vec3::Distance(position, anchor_) >= Distance) {
    Reset(position);
    return Unstick::None;
  }
  still_ += dt;
  if (still_ < Seconds) return Unstick::None;
  // Only the timer restarts; tries_ is kept, so a bot that stays put gets Jump at about 1.5 s,
  // Strafe at 3, Repath at 4.5, then Jump again.
  still_ = 0;
  constexpr Unstick order[] = {Unstick::Jump, Unstick::Strafe, Unstick::Repath};
  return order[tries_++ % 3];
}

void StuckWatch::Reset(Vec3 position) {
  anchor_ = position;
  anchored_ = true;
  still_ = 0;
  tries_ = 0;
}

}  // namespace brimhold
