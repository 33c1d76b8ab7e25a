#include "platform/net/protocol/stream_delta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/net/protocol/stream_codec.h"

namespace brimhold::protocol {
namespace {

using Movement = PlayerStreamMovement;
constexpr std::uint8_t kAllParts = Movement::kHasPosition | Movement::kHasRotation | Movement::kHasVelocity;

PlayerStreamRecord Runner(float t, Vec3 position, Vec3 velocity, float yaw) {
  PlayerStreamRecord item;
  item.movement = {kAllParts, t, position, Quat{0, std::sin(yaw / 2), 0, std::cos(yaw / 2)}, velocity};
  item.aimAngle = 4.5f;
  item.weaponState = 3;
  item.weaponId = 7;
  return item;
}

template <class Record> StreamLanes LanesOf(const Record& record) {
  StreamValueCollector values;
  const_cast<Record&>(record).Visit(values);
  const std::optional<StreamLanes> lanes = QuantiseStreamRecord(values.values);
  EXPECT_TRUE(lanes.has_value());
  return lanes.value_or(StreamLanes{});
}

// Writes now as a delta from base, reads it back and applies it; the bytes it took.
std::size_t DeltaRoundTrip(const StreamLanes& base, const StreamLanes& now, int age = 2) {
  wire::Writer w;
  WriteDeltaEntry(w, 4001, age, StreamDelta(base, now));
  wire::Reader r(w.Bytes());
  StreamEntry entry;
  ReadStreamEntry(r, entry);
  EXPECT_TRUE(r.Ok() && r.AtEnd()) << r.Error();
  EXPECT_EQ(entry.form, StreamForm::Delta);
  EXPECT_EQ(entry.viewId, 4001);
  EXPECT_EQ(entry.deltaAge, age);
  EXPECT_TRUE(entry.Values().empty());  // nothing to read before it is resolved
  const std::optional<StreamLanes> back = ApplyStreamDelta(base, entry.lanes);
  EXPECT_TRUE(back.has_value());
  if (back) EXPECT_EQ(*back, now);  // exactly what a whole entry would have carried
  return w.Bytes().size();
}

// Every way a player's entry changes between two sends comes back exactly, lane for lane;
// steady running costs a few bytes, and even a change of everything costs no more than a
// whole entry and a few bytes.
TEST(StreamDelta, EveryChangeComesBackExactly) {
  const PlayerStreamRecord base = Runner(100.0f, {10, 0, -5}, {6, 0, 0}, 0.3f);
  auto changed = [&](auto change) {
    PlayerStreamRecord now = base;
    change(now);
    return now;
  };
  struct Case {
    const char* name;
    PlayerStreamRecord now;
    std::size_t atMostBytes;
  } cases[] = {
      {"nothing", base, 4},
      {"running straight on", changed([](auto& n) {
         n.movement.timestamp = 100.1f;
         n.movement.position.x += 0.6f;
       }),
       8},
      {"running and turning", changed([](auto& n) {
         n.movement.timestamp = 100.2f;
         n.movement.position = {11.1f, 0, -4.8f};
         n.movement.velocity = {5.2f, 0, 2.9f};
         n.movement.rotation = Quat{0, std::sin(0.45f), 0, std::cos(0.45f)};
       }),
       16},
      {"jumping", changed([](auto& n) {
         n.movement.position.y = 1.2f;
         n.movement.velocity.y = -3.5f;
         n.movementState = 4;
       }),
       14},
      {"shot and switching weapons", changed([](auto& n) {
         n.health = 37.5f;
         n.weaponId = 27;
         n.weaponState = 0;
       }),
       16},
      {"parts appearing and going", changed([](auto& n) { n.movement.flags = Movement::kHasPosition; }), 22},
      {"exact fields at their extremes", changed([](auto& n) {
         n.movement.timestamp = -0.0f;
         n.health = std::numeric_limits<float>::quiet_NaN();
         n.weaponId = std::numeric_limits<std::int32_t>::min();
         n.movement.position = {-16383, 16383, 16383};
         n.movement.velocity = {255, -255, 0};
         n.aimAngle = -255;
       }),
       48},
  };
  const StreamLanes baseLanes = LanesOf(base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LE(DeltaRoundTrip(baseLanes, LanesOf(c.now)), c.atMostBytes);
  }
  // Movement records, whose lanes past the movement stay out.
  const StreamLanes movement = LanesOf(base.movement);
  EXPECT_LE(DeltaRoundTrip(movement, LanesOf(cases[2].now.movement), kMaxDeltaAge), 16u);
}

// Random pairs over the whole ranges, both kinds: the delta always rebuilds the entry.
TEST(StreamDelta, RandomPairsRebuildExactly) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> metres(-16383, 16383), speed(-255, 255), unit(-1, 1), time(0, 5000);
  std::uniform_int_distribution<int> flags(0, 255), byte(0, 255);
  auto random = [&] {
    PlayerStreamRecord item;
    item.movement = {static_cast<std::uint8_t>(flags(rng)),
                     time(rng),
                     {metres(rng), metres(rng), metres(rng)},
                     Quat{unit(rng), unit(rng), unit(rng), unit(rng)}.Normalized(),
                     {speed(rng), speed(rng), speed(rng)}};
    item.aimAngle = speed(rng);
    item.movementState = static_cast<std::uint8_t>(byte(rng));
    item.weaponState = static_cast<std::uint8_t>(byte(rng));
    item.health = metres(rng);
    item.weaponId = byte(rng) - 1;
    return item;
  };
  for (int n = 0; n < 500; ++n) {
    const PlayerStreamRecord a = random(), b = random();
    DeltaRoundTrip(LanesOf(a), LanesOf(b));
    DeltaRoundTrip(LanesOf(a.movement), LanesOf(b.movement));
  }
}

// A delta of the wrong kind, one that leads out of range, and malformed bytes are refused.
TEST(StreamDelta, WhatCannotBeRebuiltIsRefused) {
  const PlayerStreamRecord item = Runner(1, {16383, 0, 0}, {255, 0, 0}, 0);
  const StreamLanes lanes = LanesOf(item), movement = LanesOf(item.movement);
  EXPECT_FALSE(ApplyStreamDelta(movement, StreamDelta(lanes, lanes)).has_value());
  StreamLanes past = StreamDelta(lanes, lanes);
  past.at[kLanePositionX] = 1 << 20;  // beyond 16383 m
  EXPECT_FALSE(ApplyStreamDelta(lanes, past).has_value());
  StreamLanes intoTheItem = StreamDelta(movement, movement);
  intoTheItem.at[kLaneWeaponId] = 3;  // a movement record has no weapon
  EXPECT_FALSE(ApplyStreamDelta(movement, intoTheItem).has_value());
  StreamLanes wrongRotation = StreamDelta(lanes, lanes);
  wrongRotation.at[kLaneRotationLargest] = 9;
  EXPECT_FALSE(ApplyStreamDelta(lanes, wrongRotation).has_value());

  const std::vector<std::vector<std::uint8_t>> refused = {
      {0x01, 0x06},                          // a delta cut before its mask
      {0x01, 0x06, 0x81},                    // a mask cut short
      {0x01, 0x06, 0x80, 0x80, 0x08},        // a mask naming a lane past the last
      {0x01, 0x06, 0x03, 0x02},              // two lanes named, one given
      {0x01, 0x06, 0x01, 0xff, 0xff, 0xff},  // a difference cut short
  };
  for (const auto& bytes : refused) {
    wire::Reader r(bytes);
    StreamEntry entry;
    ReadStreamEntry(r, entry);
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Error().empty());
  }
}

}  // namespace
}  // namespace brimhold::protocol
