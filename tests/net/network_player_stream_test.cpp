/*
 * Pins down the layout of the movement data a player's owner writes: a flags byte, a timestamp,
 * then just the values whose flag is set. The parameterised test runs some ticks, writes one more
 * and compares its flags and item types with a table row. Two plain tests cover the very first
 * tick and a round trip from one runtime data object to another. Nothing goes over a network;
 * streams are filled and read in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network_player_fixture.h"

namespace brimhold::testing {
namespace {

enum class Item { Byte, Float, Vec3, Quat };

Item KindOf(const Value& value) {
  if (value.Is<std::uint8_t>()) return Item::Byte;
  if (value.Is<float>()) return Item::Float;
  if (value.Is<Vec3>()) return Item::Vec3;
  return Item::Quat;
}

// The owner's movement part of the stream on the tick after `before` has happened.
struct LayoutCase {
  std::string name;
  int quietTicksBefore;  // ticks with nothing changing after the first one
  bool resetBefore;      // another player joined just before the tick
  Vec3 velocity;
  // Position counts 128, rotation 32 and velocity 16, so 160 is the first two and 176 is all
  // three.
  std::uint8_t flags;
  std::vector<Item> items;
};

class StreamLayout : public RuntimeDataTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StreamLayout, FlagsAndItemsInOrder) {
  const LayoutCase& c = GetParam();
  velocity_ = c.velocity;
  auto data = Make();
  // The bound is inclusive because the first tick is not a quiet one. With 8 the loop writes nine
  // times and the measured write is the ninth quiet tick; with 9 it is the tenth, which drops the
  // held values.
  for (int tick = 0; tick <= c.quietTicksBefore; ++tick) {
    NetStream skipped = NetStream::ForWriting();
    data->Serialize(skipped, 1);
  }
  // After 20 quiet ticks the write would carry only flags and timestamp. Reset makes it carry all
  // three values, even a velocity of zero.
  if (c.resetBefore) data->Reset();
  NetStream stream = NetStream::ForWriting();
  data->Serialize(stream, 12.5f);
  const ValueArray& values = stream.Values();
  ASSERT_EQ(values.size(), c.items.size());
  EXPECT_EQ(*values[0].As<std::uint8_t>(), c.flags);
  EXPECT_EQ(*values[1].As<float>(), 12.5f);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(KindOf(values[i]), c.items[i]) << i;
  // What is sent is the held value: the sample that last crossed the threshold.
  if (c.flags & NetworkPlayerState::SyncPosMask) {
    EXPECT_EQ(*values[2].As<Vec3>(), position_);
  }
}

using I = Item;
INSTANTIATE_TEST_SUITE_P(
    Owner, StreamLayout,
    ::testing::Values(
        // The first tick (counted as quiet tick -1 here: no tick before it) is below.
        LayoutCase{"NineQuietTicksStillSendTheHeldValues", 8, false, {}, 160, {I::Byte, I::Float, I::Vec3, I::Quat}},
        LayoutCase{"TheTenthQuietTickSendsOnlyFlagsAndTimestamp", 9, false, {}, 0, {I::Byte, I::Float}},
        LayoutCase{"AfterANewcomerAllThreeAreSent", 20, true, {}, 176, {I::Byte, I::Float, I::Vec3, I::Quat, I::Vec3}},
        LayoutCase{"AMovingVelocityIsSentWithPositionAndRotation",
                   0,
                   false,
                   {3, 0, 0},
                   176,
                   {I::Byte, I::Float, I::Vec3, I::Quat, I::Vec3}}),
    [](const auto& param) { return param.param.name; });

// The four values are flags, timestamp, position and rotation. The rotation goes out although it
// is still the identity.
TEST_F(RuntimeDataTest, FirstTickSendsAFarPositionAndTheRotationButNotAZeroVelocity) {
  auto data = Make();
  NetStream stream = NetStream::ForWriting();
  data->Serialize(stream, 1);
  EXPECT_EQ(*stream.Values()[0].As<std::uint8_t>(), 160);
  EXPECT_EQ(stream.Count(), 4u);
}

TEST_F(RuntimeDataTest, WhatTheOwnerWritesTheReceiverReadsBack) {
  velocity_ = {1, 0, 2};
  rotation_ = Quat::Euler(0, 45, 0);
  auto owner = Make();
  NetStream written = NetStream::ForWriting();
  owner->Serialize(written, 33);
  auto remote = Make();
  // No Frame follows, so the checks see the state as received and not an interpolated pose. The
  // rotation is compared by angle, which tolerates rounding.
  Receive(*remote, NetStream::ForReading(written.TakeValues(), 0));
  const NetworkPlayerState& state = remote->MostRecentState();
  EXPECT_EQ(state.timestamp, 33);
  EXPECT_EQ(state.position, position_);
  EXPECT_EQ(state.velocity, velocity_);
  EXPECT_LT(Quat::Angle(state.rotation, rotation_), 1e-3f);
  EXPECT_FALSE(state.AtPositionalRest());
  EXPECT_FALSE(state.AtRotationalRest());
}

}  // namespace
}  // namespace brimhold::testing
