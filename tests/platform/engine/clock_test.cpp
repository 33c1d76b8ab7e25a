/*
 * Drives the engine with manual clocks of known frame length and checks the times it derives:
 * scaled, unscaled, fixed-step and real. Frames of 20 ms come from the fixture, and two tests swap
 * in longer ones to separate physics steps from frames. The last test uses a real clock without an
 * engine.
 */
#include "engine_fixture.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

class ClockTest : public EngineTest {
protected:
  Time& time_ = world_.time;
};

TEST_F(ClockTest, FramesAdvanceScaledAndUnscaledTime) {
  Frames(5);
  EXPECT_NEAR(time_.time(), 0.1, 1e-6);
  EXPECT_FLOAT_EQ(time_.deltaTime(), 0.02f);
  EXPECT_EQ(time_.frameCount(), 5);
  time_.SetTimeScale(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(time_.deltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(time_.unscaledDeltaTime(), 0.02f);
  // Five frames of 0.02 and two of 0.01 make 0.12 s; real time ignores the scale and reaches 7 x
  // 0.02 = 0.14 s.
  EXPECT_NEAR(time_.time(), 0.12, 1e-6);
  EXPECT_NEAR(time_.realtimeSinceStartup(), 0.14, 1e-6);
  EXPECT_GT(time_.smoothDeltaTime(), 0.01f);
  EXPECT_LT(time_.smoothDeltaTime(), 0.02f);
}

TEST_F(ClockTest, FixedStepsFollowScaledTime) {
  int steps = 0;
  float stepSeen = 0;
  engine_.SetPhysicsStep([&](float step) {
    ++steps;
    stepSeen = Time::Current().deltaTime();
    EXPECT_TRUE(Time::Current().inFixedTimeStep());
    EXPECT_FLOAT_EQ(step, 0.02f);
  });
  EXPECT_FLOAT_EQ(time_.fixedDeltaTime(), 0.02f);
  engine_.SetClock(std::make_unique<ManualClock>(0.05));
  Frames(4);  // 0.2 s
  // Each 0.05 s frame holds two and a half steps, so the remainder has to carry over; dropping it
  // would give 8.
  EXPECT_EQ(steps, 10);
  EXPECT_FLOAT_EQ(stepSeen, 0.02f);
  EXPECT_FALSE(time_.inFixedTimeStep());
}

TEST_F(ClockTest, AStallCountsAsTheMaximumFrameTime) {
  engine_.SetClock(std::make_unique<ManualClock>(10.0));
  int steps = 0;
  engine_.SetPhysicsStep([&](float) { ++steps; });
  engine_.Step();
  EXPECT_FLOAT_EQ(time_.deltaTime(), time_.maximumDeltaTime());
  // Without the cap, 10 s would call for 500 steps of 0.02 s.
  EXPECT_LE(steps, 17);
  EXPECT_NEAR(time_.realtimeSinceStartup(), 10.0, 1e-9);
}

TEST_F(ClockTest, BadSettingsAreRefused) {
  LogCapture log;
  time_.SetTimeScale(-1);
  time_.SetFixedDeltaTime(0);
  time_.SetMaximumDeltaTime(-2);
  EXPECT_FLOAT_EQ(time_.timeScale(), 1);
  EXPECT_FLOAT_EQ(time_.fixedDeltaTime(), 0.02f);
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST(RealClockTest, MeasuresElapsedTimeAndPacesFrames) {
  RealClock clock(200);
  // The first call only sets the starting point; the second returns the time since then.
  clock.NextFrameSeconds();
  EXPECT_GE(clock.NextFrameSeconds(), 0.004);
}

}  // namespace
}  // namespace brimhold::testing
