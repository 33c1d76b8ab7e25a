#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "network_player_fixture.h"

namespace brimhold::testing {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

using RuntimeData = RuntimeDataTest;

TEST_F(RuntimeData, CacheSizeBelowTwoIsLoggedAndRaisedToTwo) {
  for (int size : {-3, 0, 1}) {
    log_.Clear();
    EXPECT_EQ(Make(size)->CacheCount(), 2) << size;
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "below 2")) << size;
  }
  EXPECT_EQ(Make(2)->CacheCount(), 2);
  EXPECT_EQ(Make()->CacheCount(), 30);
}

TEST_F(RuntimeData, ArrivalOrderIsTrustedAndAMissingValueRepeatsTheLastOne) {
  auto data = Make();
  Receive(*data, State(5, Vec3{1, 0, 0}, Quat::Euler(0, 90, 0), Vec3{2, 0, 0}));
  Receive(*data, State(4, std::nullopt));  // older, and carries nothing
  EXPECT_EQ(data->MostRecentState().timestamp, 4);
  EXPECT_EQ(data->MostRecentState().position, (Vec3{1, 0, 0}));
  EXPECT_EQ(data->MostRecentState().velocity, (Vec3{2, 0, 0}));
  EXPECT_LT(Quat::Angle(data->MostRecentState().rotation, Quat::Euler(0, 90, 0)), 1e-3f);
  EXPECT_EQ(data->ReceivedStatesCounter(), 2);
}

TEST_F(RuntimeData, RotationIsNeverTakenFromTheBlankStart) {
  rotation_ = Quat::Euler(0, 30, 0);
  auto data = Make();
  Receive(*data, State(1, Vec3{1, 0, 0}));  // no rotation has arrived yet
  EXPECT_LT(Quat::Angle(data->MostRecentState().rotation, rotation_), 1e-3f);
  for (int i = 0; i < 20; ++i) Frame(*data);
  EXPECT_TRUE(Finite(rotation_));
  EXPECT_NEAR(Quat::Dot(rotation_, rotation_), 1, 1e-4);
}

// A movement part that fails halfway, at each of its values: the oldest cached state is
// not touched and the newest stays the newest.
TEST_F(RuntimeData, AFailedReadIsLoggedAndChangesNothing) {
  const std::vector<ValueArray> failing = {
      {Value(std::uint8_t{128}), Value(7.0f), Value("not a position")},
      {Value(std::uint8_t{176}), Value(7.0f), Value(Vec3{9, 9, 9}), Value(Quat::Identity())},
      {Value(std::uint8_t{32}), Value(7.0f), Value(Quat{NAN, 0, 0, 1})},
      {Value(std::uint8_t{0}), Value(NAN)},
      {Value(7.0f)},
      {},
  };
  auto data = Make(2);
  Receive(*data, State(5, Vec3{1, 0, 0}, Quat::Euler(0, 90, 0), Vec3{2, 0, 0}));
  for (const ValueArray& values : failing) {
    log_.Clear();
    Receive(*data, NetStream::ForReading(values, 0));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Failed deserializing.")) << Value(values).ToString();
    EXPECT_EQ(data->ReceivedStatesCounter(), 1);
    EXPECT_EQ(data->FilledStates(), 1);
    EXPECT_EQ(data->MostRecentState().timestamp, 5);
    EXPECT_EQ(data->MostRecentState().position, (Vec3{1, 0, 0}));
    EXPECT_EQ(data->MostRecentState().velocity, (Vec3{2, 0, 0}));
    EXPECT_EQ(data->PreviousState().timestamp, 0);  // the blank start state, still blank
    EXPECT_EQ(data->lastReceivedPosition, (Vec3{1, 0, 0}));
  }
  // The next good one carries on from the last good values.
  Receive(*data, State(6, std::nullopt));
  EXPECT_EQ(data->MostRecentState().position, (Vec3{1, 0, 0}));
  EXPECT_EQ(data->PreviousState().timestamp, 5);
  EXPECT_EQ(data->ReceivedStatesCounter(), 2);
}

TEST_F(RuntimeData, NothingMovesBeforeTheFirstState) {
  auto data = Make();
  for (int i = 0; i < 10; ++i) Frame(*data);
  EXPECT_EQ(position_, (Vec3{50, 1, 50}));
}

// Equal neighbouring timestamps, on the interpolation and on the extrapolation path (which
// needs a full count of states for the clock to run ahead of the last one).
TEST_F(RuntimeData, EqualTimestampsDoNotDivideByZero) {
  for (bool extrapolate : {false, true}) {
    auto data = Make();
    if (extrapolate) Prime(*data, kSendRate - 1, 10);
    Receive(*data, State(20, Vec3{0, 0, 0}, Quat::Euler(0, 10, 0), Vec3{1, 0, 0}));
    Receive(*data, State(20, Vec3{1, 0, 0}, Quat::Euler(0, 20, 0), Vec3{1, 0, 0}));
    if (extrapolate) data->SetApproximateNetworkTimeOnOwner(20.5, now_);
    Frame(*data);
    EXPECT_EQ(data->extrapolatedLastFrame, extrapolate);
    EXPECT_TRUE(Finite(position_)) << extrapolate;
    EXPECT_TRUE(Finite(rotation_)) << extrapolate;
    EXPECT_TRUE(Finite(data->tempState.angularVelocity)) << extrapolate;
  }
}

TEST_F(RuntimeData, OwnerClockFollowsExactlyUntilTheSendRateThenDriftsOrSnaps) {
  auto data = Make();
  // Fewer states than the send rate: the clock is each received timestamp.
  for (int i = 0; i < kSendRate - 1; ++i) {
    const float ts = 10 + 0.37f * static_cast<float>(i * i);
    Receive(*data, State(ts, Vec3{0, 0, static_cast<float>(i)}));
    Frame(*data);
    EXPECT_DOUBLE_EQ(data->approximateNetworkTimeOnOwner(now_), ts) << i;
  }
  // From the state that completes the count on, it drifts unless the error is too large
  // (or too small to correct).
  struct Case {
    double error;  // received timestamp minus the estimate
    bool snaps;
  };
  for (const Case c : {Case{1.0, false}, Case{-2.5, false}, Case{5.0, true}, Case{-4.0, true}, Case{0.001, true}}) {
    const double before = data->approximateNetworkTimeOnOwner(now_ + kDt);
    const float ts = static_cast<float>(before + c.error);
    Receive(*data, State(ts, std::nullopt));
    Frame(*data);
    const double after = data->approximateNetworkTimeOnOwner(now_);
    const double step = settings_->timeCorrectionSpeed * kDt;
    if (c.snaps) {
      EXPECT_DOUBLE_EQ(after, ts) << c.error;
    } else {
      EXPECT_NEAR(after, before + std::copysign(step, c.error), 1e-5) << c.error;
    }
  }
}

TEST_F(RuntimeData, ExtrapolationStopsAfterItsTimeLimit) {
  auto data = Make();
  settings_->positionLerpSpeed = 1;
  settings_->snapTimeThreshold = 100;  // so the clock runs ahead long enough
  Prime(*data, kSendRate, 10, Vec3{1, 0, 0});
  int frames = 0;
  for (; frames < 400 && !data->triedToExtrapolateTooFar; ++frames) Frame(*data);
  ASSERT_TRUE(data->triedToExtrapolateTooFar);
  EXPECT_NEAR(data->timeSpentExtrapolating, settings_->extrapolationTimeLimit, 2 * kDt);
  const Vec3 stopped = position_;
  EXPECT_GT(stopped.x, 4);
  for (int i = 0; i < 10; ++i) Frame(*data);
  EXPECT_EQ(position_, stopped);
  // Newer data lets it move again.
  Receive(*data, State(static_cast<float>(data->approximateNetworkTimeOnOwner(now_)) + 1, Vec3{9, 0, 0}));
  Frame(*data);
  EXPECT_FALSE(data->triedToExtrapolateTooFar);
  EXPECT_NE(position_, stopped);
}

// Running ahead of the last state at 1 unit per second: with the distance limit the shown
// player stops short of it (the time limit is far off); without, it keeps going.
TEST_F(RuntimeData, ExtrapolationStopsAtItsDistanceLimitWhenOneIsSet) {
  for (bool limited : {true, false}) {
    position_ = {50, 1, 50};
    auto data = Make();
    settings_->positionLerpSpeed = 1;
    settings_->snapTimeThreshold = 100;
    settings_->useExtrapolationDistanceLimit = limited;
    settings_->extrapolationDistanceLimit = 1.5f;
    Prime(*data, kSendRate, 10, Vec3{1, 0, 0});
    const Vec3 latest = data->MostRecentState().position;
    bool refused = false;
    float farthest = 0;
    for (int frame = 0; frame < 150; ++frame) {
      Frame(*data);
      refused = refused || data->triedToExtrapolateTooFar;
      farthest = std::max(farthest, Vec3::Distance(position_, latest));
    }
    EXPECT_EQ(refused, limited);
    if (limited) {
      EXPECT_LT(farthest, 1.5f);
      EXPECT_GT(farthest, 1.4f);
    } else {
      EXPECT_GT(farthest, 2.5f);
    }
  }
}

// The shown pose moves its lerp speed of the way to the target, or all of it when it is
// farther off than a non-zero snap threshold.
TEST_F(RuntimeData, PositionAndRotationSnapBeyondTheirThresholds) {
  struct Case {
    float snapThreshold;  // units for the position, degrees for the rotation
    float away;           // how far the target is
    bool snaps;
  };
  const Vec3 start{50, 1, 50};
  for (const Case c : {Case{2, 5, true}, Case{2, 1, false}, Case{0, 5, false}}) {
    position_ = start;
    rotation_ = Quat::Identity();
    auto data = Make();
    settings_->positionLerpSpeed = settings_->rotationLerpSpeed = 0.25f;
    settings_->snapPositionThreshold = c.snapThreshold;
    settings_->snapRotationThreshold = c.snapThreshold * 10;
    const Vec3 target = start + Vec3{c.away, 0, 0};
    const Quat turned = Quat::Euler(0, c.away * 10, 0);
    Receive(*data, State(10, target, turned));
    Frame(*data);
    const float moved = Vec3::Distance(position_, start) / c.away;
    const float turnedBy = Quat::Angle(Quat::Identity(), rotation_) / (c.away * 10);
    EXPECT_NEAR(moved, c.snaps ? 1 : 0.25f, 1e-4) << c.snapThreshold << " " << c.away;
    if (c.snaps) {
      EXPECT_NEAR(turnedBy, 1, 1e-3) << c.snapThreshold << " " << c.away;
    } else {
      EXPECT_NEAR(turnedBy, 0.25f, 0.02f) << c.snapThreshold << " " << c.away;
    }
  }
}

TEST_F(RuntimeData, TurningAloneIsAcceptedButNeitherMovesNorTurns) {
  auto data = Make();
  Receive(*data, State(9.9f, Vec3{3, 0, 0}));
  for (int i = 0; i < kSendRate; ++i)
    Receive(*data,
            State(10 + 0.1f * static_cast<float>(i), std::nullopt, Quat::Euler(0, 10.0f * static_cast<float>(i), 0)));
  data->SetApproximateNetworkTimeOnOwner(12, now_);
  Frame(*data);
  EXPECT_TRUE(data->extrapolatedLastFrame);
  EXPECT_FALSE(data->triedToExtrapolateTooFar);
  EXPECT_NEAR(data->tempState.angularVelocity.y, 100, 0.5);
  EXPECT_EQ(data->tempState.position, (Vec3{3, 0, 0}));
  EXPECT_LT(Quat::Angle(data->tempState.rotation, Quat::Euler(0, 90, 0)), 1e-2f);
}

TEST_F(RuntimeData, InterpolatesBetweenTheStatesAroundTheShownTime) {
  auto data = Make();
  settings_->positionLerpSpeed = 1;
  Receive(*data, State(10, Vec3{0, 0, 0}));
  Receive(*data, State(10.1f, Vec3{1, 0, 0}));
  Receive(*data, State(10.2f, Vec3{2, 0, 0}));
  // The clock follows the last timestamp; the player is shown 0.12 s behind it.
  Frame(*data);
  EXPECT_NEAR(position_.x, 0.8f, 1e-3);
  EXPECT_FALSE(data->extrapolatedLastFrame);
}

}  // namespace
}  // namespace brimhold::testing
