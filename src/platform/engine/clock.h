#pragma once

#include <chrono>
#include <cstdint>

namespace brimhold {

// Where the length of each frame comes from: real time for the game, a fixed step for tests.
class FrameClock {
public:
  virtual ~FrameClock() = default;
  // Real seconds since the previous frame (the first call: since the clock was made).
  virtual double NextFrameSeconds() = 0;
};

// A clock that tests drive: every frame lasts the set step.
class ManualClock final : public FrameClock {
public:
  explicit ManualClock(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  double NextFrameSeconds() override { return frameSeconds_; }

private:
  double frameSeconds_;
};

// The wall clock. With a target frame rate it sleeps out the rest of each frame so a
// headless loop does not spin a core.
class RealClock final : public FrameClock {
public:
  explicit RealClock(double targetFrameRate = 0);
  double NextFrameSeconds() override;

private:
  using Steady = std::chrono::steady_clock;
  Steady::duration targetFrame_{};
  Steady::time_point last_;
};

// The time of one client: scaled game time, frame time, real time since start and the
// fixed step. Read it with Time::Current(); the engine loop advances it.
class Time {
public:
  static Time& Current();

  double time() const { return time_; }
  // Scaled length of this frame; inside a fixed step it is the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  std::int64_t frameCount() const { return frameCount_; }
  bool inFixedTimeStep() const { return inFixedStep_; }

  // Whether a moment of scaled (or real) time has come. Float frame times add up with
  // rounding, so a moment within 10 microseconds counts as come.
  bool HasReached(double moment) const { return time_ + kTolerance >= moment; }
  bool HasReachedRealtime(double moment) const { return unscaledTime_ + kTolerance >= moment; }

  float timeScale() const { return timeScale_; }
  // Negative scales are refused (kept at the current value) with a log line.
  void SetTimeScale(float scale);
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  // Steps shorter than a tenth of a millisecond are refused with a log line.
  void SetFixedDeltaTime(float step);
  // A longer frame (a stall) counts as this long, so one hitch cannot run a burst of
  // fixed steps.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds);

  // Engine loop: starts a frame that lasted realSeconds.
  void BeginFrame(double realSeconds);
  // Engine loop: true while another fixed step is due; enters it.
  bool BeginFixedStep();
  void EndFixedSteps() { inFixedStep_ = false; }

private:
  static constexpr double kTolerance = 1e-5;

  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, smoothDeltaTime_ = 0;
  float timeScale_ = 1, fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.0f / 3.0f;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace brimhold
