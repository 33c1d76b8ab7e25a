/*
 * Drives change detectors for vectors and rotations tick by tick and checks when they ask for a
 * sync. Each detector is given accessors for the sample, the threshold and the idle tick count,
 * and Update compares the sample with the value it holds. A large enough change starts or
 * continues movement, while a run of quiet ticks returns it to idle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "net/sync_quaternion_variable.h"
#include "net/sync_vector3_variable.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// A position detector with the player defaults: threshold 0.05, 10 idle ticks.
class SyncVector3Test : public ::testing::Test {
protected:
  Vec3 sample_{};
  // The first accessor reads sample_ through this, so assigning sample_ in a test changes what the
  // next Update sees.
  SyncVector3Variable variable_{[this] { return sample_; }, [] { return 0.05f; }, [] { return 10; }};

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) variable_.Update();
  }
};

TEST_F(SyncVector3Test, UnchangedSampleIsNeverSent) {
  Ticks(30);
  EXPECT_EQ(variable_.State(), SyncState::Idle);
  EXPECT_FALSE(variable_.ShouldSync());
  EXPECT_TRUE(variable_.IsAtRest());
}

TEST_F(SyncVector3Test, MovesThroughBeganMoveAndGoesIdleOnTheTenthQuietTick) {
  sample_ = {1, 0, 0};
  variable_.Update();
  EXPECT_EQ(variable_.State(), SyncState::BeganMove);
  // A step of 0.1 exceeds the 0.05 threshold, so the second change in a row turns BeganMove into
  // Moving and the new value is held.
  sample_ = {1.1f, 0, 0};
  variable_.Update();
  EXPECT_EQ(variable_.State(), SyncState::Moving);
  EXPECT_EQ(variable_.Position(), (Vec3{1.1f, 0, 0}));

  sample_ = {1.12f, 0, 0};  // below the threshold: the held value stays
  // The sample is 0.02 from the held value, so these are quiet ticks. Nine still ask for a sync;
  // the tenth, below, goes idle and sets the rest count back to 0.
  Ticks(9);
  EXPECT_TRUE(variable_.ShouldSync());
  EXPECT_EQ(variable_.Position(), (Vec3{1.1f, 0, 0}));
  variable_.Update();
  EXPECT_EQ(variable_.State(), SyncState::Idle);
  EXPECT_EQ(variable_.NumFramesAtRest(), 0);
}

TEST_F(SyncVector3Test, ResetSendsAgainUntilTheIdleCountRunsOut) {
  variable_.Reset();
  variable_.Update();
  EXPECT_TRUE(variable_.ShouldSync());
  // With the tick above this makes nine, and the tenth ends the sending although the sample never
  // changed.
  Ticks(8);
  EXPECT_TRUE(variable_.ShouldSync());
  variable_.Update();
  EXPECT_FALSE(variable_.ShouldSync());
}

// A NaN sample neither triggers a sync nor replaces the held value.
TEST_F(SyncVector3Test, NaNSampleIsNotHeld) {
  sample_ = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  variable_.Update();
  EXPECT_FALSE(variable_.ShouldSync());
  EXPECT_EQ(variable_.Position(), Vec3{});
}

TEST(SyncVariable, MissingAccessorIsLoggedNotCalled) {
  ClientContext context("sync");
  ContextScope scope(context);
  LogCapture log;
  SyncVector3Variable variable{nullptr, [] { return 0.05f; }, [] { return 10; }};
  variable.Update();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SyncVariable is missing an accessor."));
  EXPECT_FALSE(variable.ShouldSync());
}

struct AngleCase {
  const char* name;
  Quat held;
  Quat sample;
  float degrees;
};

// A rotation and its negation are the same turn, so the angle ignores the sign of the dot product.
// For the quarter turn the dot is about 0.707, whose arc cosine is 45 degrees, doubled to 90.
TEST(SyncQuaternionVariable, AngleBetweenRotations) {
  const float s = std::sqrt(0.5f);
  const AngleCase cases[] = {
      {"start value is 180 degrees from anything", Quat{}, Quat::Identity(), 180},
      {"same rotation", Quat::Identity(), Quat::Identity(), 0},
      {"opposite sign is the same rotation", Quat::Identity(), Quat{0, 0, 0, -1}, 0},
      {"quarter turn about y", Quat::Identity(), Quat{0, s, 0, s}, 90},
      {"dot a hair above 1", Quat{0, 0, 0, 1.0000001f}, Quat{0, 0, 0, 1.0000001f}, 0},
  };
  for (const auto& c : cases) {
    // With a zero threshold the first tick holds whatever it samples.
    SyncQuaternionVariable variable{[&] { return c.held; }, [] { return 0.0f; }, [] { return 10; }};
    variable.Update();
    const float angle = variable.GetError(c.sample);
    // An arc cosine of anything above 1 is NaN, which is what the last case would give if its dot
    // product went in unclamped.
    EXPECT_FALSE(std::isnan(angle)) << c.name;
    EXPECT_NEAR(angle, c.degrees, 0.05f) << c.name;
  }
}

TEST(SyncQuaternionVariable, FirstTickAlwaysSendsTheRotation) {
  // The start value counts as 180 degrees from any rotation, so even the identity passes the
  // threshold of 1 degree.
  SyncQuaternionVariable variable{[] { return Quat::Identity(); }, [] { return 1.0f; }, [] { return 10; }};
  variable.Update();
  EXPECT_EQ(variable.State(), SyncState::BeganMove);
  EXPECT_EQ(variable.Position(), Quat::Identity());
}

}  // namespace
}  // namespace brimhold
