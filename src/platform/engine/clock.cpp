/*
 * Measures real frame lengths and turns them into scaled game time and fixed steps. In each frame
 * BeginFrame comes first, then BeginFixedStep until it returns false, then EndFixedSteps.
 */
#include "platform/engine/clock.h"

#include <algorithm>
#include <thread>

#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace brimhold {

RealClock::RealClock(double targetFrameRate) : last_(Steady::now()) {
  if (targetFrameRate > 0)
    targetFrame_ = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
}

double RealClock::NextFrameSeconds() {
  // Without a target rate this equals last_, so no sleep follows.
  const auto due = last_ + targetFrame_;
  if (Steady::now() < due) std::this_thread::sleep_until(due);
  const auto now = Steady::now();
  const std::chrono::duration<double> elapsed = now - last_;
  last_ = now;
  return elapsed.count();
}

Time& Time::Current() { return World::Current().time; }

void Time::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN is refused too; the setters below do the same.
  if (!(scale >= 0.0f)) {
    LogError("Time scale must not be negative.");
    return;
  }
  timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float step) {
  if (!(step >= 0.0001f)) {
    LogError("Fixed time step is too small.");
    return;
  }
  fixedDeltaTime_ = step;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) {
    LogError("Maximum frame time must be positive.");
    return;
  }
  maximumDeltaTime_ = seconds;
}

void Time::BeginFrame(double realSeconds) {
  const double real = std::max(0.0, realSeconds);
  // Real time takes the whole frame while game time takes the capped one: by default a 1 s stall
  // adds 1 here but only a third to time_.
  unscaledTime_ += real;
  unscaledDeltaTime_ = static_cast<float>(std::min(real, double{maximumDeltaTime_}));
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  // The first frame seeds the average; later ones move it a fifth of the way.
  smoothDeltaTime_ = frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
  ++frameCount_;
}

bool Time::BeginFixedStep() {
  // From zero with the default 0.02 step, a 0.05 s frame runs two steps; the remaining 0.01 counts
  // towards the next frame.
  if (!HasReached(fixedTime_ + fixedDeltaTime_)) return false;
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

}  // namespace brimhold
