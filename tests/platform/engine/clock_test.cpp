/*
 * Steps an engine with manual clocks and checks scaled, unscaled and real time, fixed physics
 * steps, the cap on long frames and the refusal of bad settings. RealClock is tested alone against
 * actual elapsed time.
 */
#include "engine_fixture.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

class ClockTest : public EngineTest {
protected:
  Time& time = world.time;
};

TEST_F(ClockTest, FramesAdvanceScaledAndUnscaledTime) {
  Frames(5);
  EXPECT_NEAR(time.time(), 0.1, 1e-6);
  EXPECT_FLOAT_EQ(time.deltaTime(), 0.02f);
  EXPECT_EQ(time.frameCount(), 5);
  time.SetTimeScale(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(time.deltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.02f);
  // Five frames of 0.02 and two of 0.01 give 0.12 scaled seconds, while real time counts all seven
  // in full.
  EXPECT_NEAR(time.time(), 0.12, 1e-6);
  EXPECT_NEAR(time.realtimeSinceStartup(), 0.14, 1e-6);
  EXPECT_GT(time.smoothDeltaTime(), 0.01f);
  EXPECT_LT(time.smoothDeltaTime(), 0.02f);
}

TEST_F(ClockTest, FixedStepsFollowScaledTime) {
  int steps = 0;
  float stepSeen = 0;
  engine.SetPhysicsStep([&](float step) {
    ++steps;
    stepSeen = Time::Current().deltaTime();
    EXPECT_TRUE(Time::Current().inFixedTimeStep());
    EXPECT_FLOAT_EQ(step, 0.02f);
  });
  EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.02f);
  engine.SetClock(std::make_unique<ManualClock>(0.05));
  // Each 0.05 s frame holds two and a half steps, so the remainder must carry over to reach ten.
  Frames(4);  // 0.2 s
  EXPECT_EQ(steps, 10);
  EXPECT_FLOAT_EQ(stepSeen, 0.02f);
  EXPECT_FALSE(time.inFixedTimeStep());
}

TEST_F(ClockTest, AStallCountsAsTheMaximumFrameTime) {
  engine.SetClock(std::make_unique<ManualClock>(10.0));
  int steps = 0;
  engine.SetPhysicsStep([&](float) { ++steps; });
  engine.Step();
  EXPECT_FLOAT_EQ(time.deltaTime(), time.maximumDeltaTime());
  // Seventeen steps cover 0.34 s; the whole stall would need 500.
  EXPECT_LE(steps, 17);
  EXPECT_NEAR(time.realtimeSinceStartup(), 10.0, 1e-9);
}

TEST_F(ClockTest, BadSettingsAreRefused) {
  LogCapture log;
  time.SetTimeScale(-1);
  time.SetFixedDeltaTime(0);
  time.SetMaximumDeltaTime(-2);
  EXPECT_FLOAT_EQ(time.timeScale(), 1);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.02f);
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST(RealClockTest, MeasuresElapsedTimeAndPacesFrames) {
  RealClock clock(200);
  clock.NextFrameSeconds();
  // At 200 frames per second a frame lasts 5 ms; the bound leaves 1 ms of slack.
  EXPECT_GE(clock.NextFrameSeconds(), 0.004);
}

}  // namespace
}  // namespace brimhold::testing
