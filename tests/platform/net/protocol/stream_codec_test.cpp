/*
 * Sends player records through the stream entry codec and checks what comes back. Running builds a
 * record, Values flattens it to an array in visiting order, Encoded writes that array under a view
 * id and Decoded reads it; RoundTrip joins the last two. Arrays that fit the compact form return
 * within the quantisation bounds, and others go tagged and return exactly. The encoded size tells
 * the tests which form was used.
 */
#include "platform/net/protocol/stream_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/net/protocol/player_stream_layout.h"

namespace brimhold::protocol {
namespace {

using Item = PlayerStreamRecord;
constexpr std::uint8_t kAllParts =
    PlayerStreamMovement::kHasPosition | PlayerStreamMovement::kHasRotation | PlayerStreamMovement::kHasVelocity;

// Takes the record by value because Visit needs one it may change. The tests index the result, so
// they depend on the order in which Visit passes the fields.
template <class Record> ValueArray Values(Record record) {
  StreamValueCollector out;
  record.Visit(out);
  return out.values;
}

// A whole item with all parts gives ten values: flags, timestamp, position, rotation, velocity,
// aim angle, the two states, health and weapon id. The fixed numbers here are expected again by
// the round trip tests, so change both together.
Item Running(Vec3 position, Quat rotation, Vec3 velocity, float aim) {
  Item item;
  item.movement = {kAllParts, 12.345f, position, rotation, velocity};
  item.aimAngle = aim;
  item.movementState = 2;
  item.weaponState = 3;
  item.health = 87.25f;
  item.weaponId = 7;
  return item;
}

std::vector<std::uint8_t> Encoded(std::int32_t view, const ValueArray& values) {
  wire::Writer w;
  WriteStreamEntry(w, view, values);
  EXPECT_TRUE(w.Ok()) << w.Error();
  return w.Take();
}

// True only if the entry was read without error and used up the bytes. The outputs are written on
// failure too, so check the result before using them.
bool Decoded(std::span<const std::uint8_t> bytes, std::int32_t& view, ValueArray& values) {
  wire::Reader r(bytes);
  StreamEntry entry;
  ReadStreamEntry(r, entry);
  view = entry.viewId;
  values = entry.Values();
  return r.Ok() && r.AtEnd();
}

// The size pointer may be null when the caller does not care which form was used.
ValueArray RoundTrip(const ValueArray& values, std::size_t* size = nullptr) {
  const auto bytes = Encoded(3001, values);
  if (size) *size = bytes.size();
  std::int32_t view = 0;
  ValueArray back;
  EXPECT_TRUE(Decoded(bytes, view, back));
  EXPECT_EQ(view, 3001);
  return back;
}

// The largest difference on one axis rather than the straight-line distance, because each axis is
// rounded on its own and the bounds are per axis.
float Distance(Vec3 a, Vec3 b) { return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)}); }
// Compares signs too: {0, 0, 0, 1} and {0, 0, 0, -1} are the same rotation but count as 2 apart,
// so a codec that flips the sign fails.
float Distance(Quat a, Quat b) {
  return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z), std::fabs(a.w - b.w)});
}

// Every field comes back as the same type in the same order: exact fields bit for bit, the
// quantised ones within their bounds; whichever parts the flags leave out stay out.
TEST(StreamCodec, EveryItemOfBothRecordsRoundTrips) {
  const Item sample =
      Running({12.3f, -4.5f, 1000.1f}, Quat{0.1f, 0.7f, -0.1f, 0.7f}.Normalized(), {3, -9.8f, 0.4f}, -33.3f);
  // 0 leaves out all the parts, and 255 sets every bit of the byte, which must still come back
  // unchanged.
  for (std::uint8_t flags : {0, 128, 32, 16, 128 | 32 | 16, 128 | 16, 255}) {
    Item item = sample;
    item.movement.flags = flags;
    for (const ValueArray& sent : {Values(item), Values(item.movement)}) {
      SCOPED_TRACE(::testing::Message() << "flags " << int(flags) << ", " << sent.size() << " values");
      std::size_t size = 0;
      const ValueArray back = RoundTrip(sent, &size);
      ASSERT_EQ(back.size(), sent.size());
      EXPECT_LT(size, 40u);  // the tagged form of a whole item takes 71
      // Walks the array, since a part left out moves the later values forward: the aim angle is at
      // index 5 with all parts present and at index 2 with none.
      std::size_t i = 0;
      EXPECT_EQ(back[i++], Value(flags));
      EXPECT_EQ(back[i++], Value(12.345f));
      if (item.movement.Has(PlayerStreamMovement::kHasPosition))
        EXPECT_LE(Distance(*back[i++].As<Vec3>(), item.movement.position), kPositionStep / 2);
      if (item.movement.Has(PlayerStreamMovement::kHasRotation))
        EXPECT_LE(Distance(*back[i++].As<Quat>(), item.movement.rotation), kRotationBound);
      if (item.movement.Has(PlayerStreamMovement::kHasVelocity))
        EXPECT_LE(Distance(*back[i++].As<Vec3>(), item.movement.velocity), kVelocityStep / 2);
      if (i == back.size()) continue;  // the movement record
      ASSERT_TRUE(back[i].Is<float>());
      EXPECT_LE(std::fabs(*back[i++].As<float>() - item.aimAngle), kAngleStep / 2);
      EXPECT_EQ(back[i++], Value(std::uint8_t{2}));
      EXPECT_EQ(back[i++], Value(std::uint8_t{3}));
      EXPECT_EQ(back[i++], Value(87.25f));
      EXPECT_EQ(back[i++], Value(std::int32_t{7}));
    }
  }
}

// The bounds hold over the whole ranges, rotations of either sign included.
TEST(StreamCodec, QuantisationStaysWithinItsBound) {
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> metres(-16383, 16383), speed(-255, 255), degrees(-255, 255), unit(-1, 1);
  // The largest error seen for position, rotation, velocity and aim angle, checked once after the
  // loop instead of 3000 times within it.
  float worst[4] = {};
  for (int n = 0; n < 3000; ++n) {
    const Quat q = Quat{unit(rng), unit(rng), unit(rng), unit(rng)}.Normalized();
    const Item item =
        Running({metres(rng), metres(rng), metres(rng)}, q, {speed(rng), speed(rng), speed(rng)}, degrees(rng));
    const ValueArray back = RoundTrip(Values(item));
    ASSERT_EQ(back.size(), 10u);
    worst[0] = std::max(worst[0], Distance(*back[2].As<Vec3>(), item.movement.position));
    worst[1] = std::max(worst[1], Distance(*back[3].As<Quat>(), q));
    worst[2] = std::max(worst[2], Distance(*back[4].As<Vec3>(), item.movement.velocity));
    worst[3] = std::max(worst[3], std::fabs(*back[5].As<float>() - item.aimAngle));
  }
  EXPECT_LE(worst[0], kPositionStep / 2);
  EXPECT_LE(worst[1], kRotationBound);
  EXPECT_LE(worst[2], kVelocityStep / 2);
  EXPECT_LE(worst[3], kAngleStep / 2);
}

// Values the compact form cannot carry within its bounds go tagged, and come back exactly.
TEST(StreamCodec, ValuesOutsideTheRangesGoExactly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Item inRange = Running({1, 2, 3}, Quat::Identity(), {}, 0);
  // The compact flag says which form the item should take. The range ends themselves still fit:
  // 16383 is compact while 16384.5 is not, and an angle of -255 is compact while 400 is not.
  struct Case {
    const char* name;
    Item item;
    bool compact;
  } cases[] = {
      {"at the range's edge", Running({16383, -16383, 0}, {0, 0, -1, 0}, {255, -255, 0}, -255), true},
      {"far position", Running({16384.5f, 0, 0}, Quat::Identity(), {}, 0), false},
      {"fast", Running({}, Quat::Identity(), {0, 300, 0}, 0), false},
      {"angle past a turn", Running({}, Quat::Identity(), {}, 400), false},
      {"rotation not of unit length", Running({}, {0, 0, 0, 2}, {}, 0), false},
      {"no rotation at all", Running({}, {0, 0, 0, 0}, {}, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t size = 0;
    const ValueArray sent = Values(c.item);
    const ValueArray back = RoundTrip(sent, &size);
    ASSERT_EQ(back.size(), sent.size());
    // A compact entry is recognised by its size and may differ by rounding. A tagged one must
    // equal what was sent.
    if (c.compact) {
      EXPECT_LT(size, 40u);
      EXPECT_LE(Distance(*back[3].As<Quat>(), c.item.movement.rotation), kRotationBound);  // the sign kept
    } else {
      EXPECT_EQ(back, sent);
    }
  }
  // Exact fields keep any bits, extreme integers and view ids included.
  Item odd = inRange;
  odd.health = nan;
  odd.movement.timestamp = -0.0f;
  odd.weaponId = std::numeric_limits<std::int32_t>::min();
  for (std::int32_t view : {0, -1, std::numeric_limits<std::int32_t>::max(), 64999}) {
    const auto bytes = Encoded(view, Values(odd));
    // Starts at 1, which is none of the ids tried, so a decoder that leaves it alone is caught.
    std::int32_t viewBack = 1;
    ValueArray back;
    ASSERT_TRUE(Decoded(bytes, viewBack, back));
    EXPECT_EQ(viewBack, view);
    // Plain equality would not do for these two: NaN is unequal to itself, and -0.0f equals 0.0f.
    EXPECT_TRUE(std::isnan(*back[8].As<float>()));
    EXPECT_TRUE(std::signbit(*back[1].As<float>()));
    EXPECT_EQ(back[9], Value(std::numeric_limits<std::int32_t>::min()));
  }
  // Values of any other layout go tagged: other types, one value more or less.
  ValueArray longer = Values(inRange);
  longer.push_back(std::int32_t{1});
  ValueArray shorter = Values(inRange);
  shorter.pop_back();
  ValueArray wrongType = Values(inRange);
  wrongType[5] = std::int32_t{5};
  for (const ValueArray& other :
       {ValueArray{}, ValueArray{std::string("x"), Vec3{1, 2, 3}}, longer, shorter, wrongType}) {
    EXPECT_EQ(RoundTrip(other), other);
    Item record;
    EXPECT_FALSE(ReadPlayerStreamRecord(other, record));
  }
  Item record;
  ASSERT_TRUE(ReadPlayerStreamRecord(Values(inRange), record));
  EXPECT_EQ(record.weaponId, 7);
  EXPECT_EQ(record.movement.position, (Vec3{1, 2, 3}));
}

// A short, overlong or unknown entry is refused; any bits of a compact field decode finite.
TEST(StreamCodec, MalformedEntriesAreRefused) {
  const auto good = Encoded(1001, Values(Running({1, 2, 3}, Quat::Identity(), {1, 0, 0}, 5)));
  std::int32_t view = 0;
  ValueArray values;
  for (std::size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_FALSE(Decoded(std::span(good).first(cut), view, values)) << "cut at " << cut;
  // An entry starts with its view id, then a byte for the shape: 0 for tagged, 1 for compact. In
  // the last case the flags and four timestamp bytes follow, then 00 00 80 with the low byte
  // first, which is -8388608 as a signed 24-bit number.
  const std::vector<std::vector<std::uint8_t>> refused = {
      {0x01, 0xff},                          // unknown shape
      {0x81, 0x00, 0x00, 0x00, 0x00},        // view id not in its shortest form
      {0xff, 0xff, 0xff, 0xff, 0x1f, 0x00},  // view id over 32 bits
      {0x01, 0x00, 0x01, 0x00, 0x01, 0x02},  // tagged: a bool byte of 2
      // a position of −8388608 steps, which no quantised position is
      {0x01, 0x01, 0x80, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& bytes : refused) EXPECT_FALSE(Decoded(bytes, view, values));

  std::vector<std::uint8_t> noise = {0x01, 0x01, kAllParts, 0, 0, 0, 0};
  // Nine bytes for the position and six each for the rotation and velocity. All bits set makes
  // each position axis -1 step, which is allowed, unlike the value refused above.
  noise.resize(noise.size() + 9 + 6 + 6, 0xff);
  ASSERT_TRUE(Decoded(noise, view, values));
  // Flags, timestamp and three parts: this is a movement record, so no item fields follow.
  ASSERT_EQ(values.size(), 5u);
  const Quat q = *values[3].As<Quat>();
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
}

}  // namespace
}  // namespace brimhold::protocol
