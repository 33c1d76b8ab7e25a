/*
 * Encodes values, decodes them and checks that type, bits and order come back unchanged. A
 * parameterized test does this for a list of values by encoding the result again and comparing
 * bytes, which is stricter than comparing values. Other tests pin the exact byte layout, the
 * untagged primitives of Writer and Reader, and the fuzzer's seed files, so a change made to
 * encoder and decoder alike is still noticed.
 */
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "platform/net/nest.h"
#include "platform/net/wire/case_name.h"
#include "platform/net/wire/codec.h"

namespace brimhold::wire {
namespace {

struct RoundTripCase {
  const char* name;
  Value value;
};

// The byte key 2 and the int key 2 hold a byte 7 and an int 7, so losing the type of a key or of a
// value on the way shows. The inner table and the array make the codec recurse.
PropertyTable MixedTable() {
  PropertyTable inner;
  inner.Set("hp", std::int32_t{100});
  inner.Set(std::uint8_t{1}, Vec3(1, 2, 3));
  PropertyTable table;
  table.Set("name", "Mira");
  table.Set(std::uint8_t{2}, std::uint8_t{7});
  table.Set(std::int32_t{2}, std::int32_t{7});
  table.Set("inner", inner);
  table.Set(std::int32_t{-5}, ValueArray{nullptr, true, 1.5f});
  return table;
}

// The values sit at the edges of their types: smallest and largest integers, negative zero, a
// denormal, empty containers. The string with a NUL gives its length of 3, since a plain literal
// would end at the "a".
std::vector<RoundTripCase> Cases() {
  const float nan = std::bit_cast<float>(0x7fc01234u);  // a NaN with a payload to keep
  return {
      {"null", Value()},
      {"false", Value(false)},
      {"true", Value(true)},
      {"byte zero", Value(std::uint8_t{0})},
      {"byte max", Value(std::uint8_t{255})},
      {"int32 min", Value(std::numeric_limits<std::int32_t>::min())},
      {"int32 max", Value(std::numeric_limits<std::int32_t>::max())},
      {"int32 minus one", Value(std::int32_t{-1})},
      {"float", Value(1.5f)},
      {"float negative zero", Value(-0.0f)},
      {"float nan", Value(nan)},
      {"float infinity", Value(-std::numeric_limits<float>::infinity())},
      {"float denormal", Value(std::numeric_limits<float>::denorm_min())},
      {"empty string", Value("")},
      {"utf8 string", Value("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80")},
      {"string with nul", Value(std::string("a\0b", 3))},
      {"vec2", Value(Vec2(-1.25f, 3e10f))},
      {"vec3 negative zero", Value(Vec3(-0.0f, 0, 1))},
      {"quat", Value(Quat::Identity())},
      {"int32 array", Value(std::vector<std::int32_t>{0, -1, 1 << 30})},
      {"empty int32 array", Value(std::vector<std::int32_t>{})},
      {"string array", Value(std::vector<std::string>{"", "RGF", "Marines"})},
      {"value array", Value(ValueArray{std::uint8_t{1}, std::int32_t{1}, "a", Vec2(1, 2)})},
      {"empty value array", Value(ValueArray{})},
      {"table", Value(MixedTable())},
      {"empty table", Value(PropertyTable())},
      {"nested arrays", Nest(MixedTable(), 3)},
  };
}

class CodecRoundTripCase : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CodecRoundTripCase, KeepsTypeAndBits) {
  const Value& original = GetParam().value;
  const std::vector<std::uint8_t> bytes = Encode(original);
  std::string error;
  const std::optional<Value> decoded = Decode(bytes, &error);
  ASSERT_TRUE(decoded) << error;
  // Compares the type held before the contents, so a byte that came back as an int32 fails here.
  EXPECT_EQ(decoded->Get().index(), original.Get().index());
  // The encoding is exact (tags, float bits, entry order), so equal bytes mean the same
  // value even where == cannot tell (NaN, -0.0).
  EXPECT_EQ(Encode(*decoded), bytes);
  // NaN never equals itself, so for it the byte comparison above has to be enough. The Is check
  // comes first because As is dereferenced after it.
  if (!original.Is<float>() || !std::isnan(*original.As<float>())) {
    EXPECT_EQ(*decoded, original);
  }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, CodecRoundTripCase, testing::ValuesIn(Cases()), CaseName<RoundTripCase>);

TEST(CodecRoundTrip, FloatBitsSurvive) {
  const float nan = std::bit_cast<float>(0xffc0beefu);
  for (float f : {-0.0f, nan}) {
    const std::optional<Value> decoded = Decode(Encode(Value(f)));
    ASSERT_TRUE(decoded && decoded->Is<float>());
    // Compares the bits because == calls -0.0 and 0.0 equal and a NaN unequal to itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*decoded->As<float>()), std::bit_cast<std::uint32_t>(f));
  }
}

TEST(CodecRoundTrip, TypedKeysStayApart) {
  PropertyTable table;
  table.Set(std::uint8_t{2}, "byte");
  table.Set(std::int32_t{2}, "int");
  table.Set("2", "string");
  // A codec that dropped the key's type would see the byte 2 and the int 2 as duplicates.
  const std::optional<Value> decoded = Decode(Encode(Value(table)));
  ASSERT_TRUE(decoded && decoded->Is<PropertyTable>());
  const PropertyTable& back = *decoded->As<PropertyTable>();
  ASSERT_EQ(back.Size(), 3u);
  EXPECT_EQ(*back.Find(std::uint8_t{2}), Value("byte"));
  EXPECT_EQ(*back.Find(std::int32_t{2}), Value("int"));
  EXPECT_EQ(*back.Find("2"), Value("string"));
  EXPECT_EQ(back.Entries()[0].key, PropertyKey(std::uint8_t{2}));  // order kept
}

// Spells out the bytes, since a round trip alone would still pass if both sides changed together.
// The tag comes first, then the low byte: 1.0f is 0x3f800000 and so ends in 0x80, 0x3f. In a table
// a four-byte count comes first, then each key and each value with its own tag.
TEST(CodecRoundTrip, EncodingIsLittleEndianAndTagged) {
  EXPECT_EQ(Encode(Value(std::int32_t{0x01020304})), (std::vector<std::uint8_t>{3, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(Encode(Value(std::uint8_t{9})), (std::vector<std::uint8_t>{2, 9}));
  EXPECT_EQ(Encode(Value(1.0f)), (std::vector<std::uint8_t>{4, 0x00, 0x00, 0x80, 0x3f}));
  PropertyTable table;
  table.Set("a", true);
  table.Set(std::uint8_t{1}, nullptr);
  EXPECT_EQ(Encode(Value(table)), (std::vector<std::uint8_t>{12, 2, 0, 0, 0,      // two entries
                                                             5, 1, 0, 0, 0, 'a',  // key "a"
                                                             1, 1,                // true
                                                             2, 1,                // key b:1
                                                             0}));                // null
}

TEST(CodecRoundTrip, PrimitivesReadBackInOrder) {
  Writer writer;
  writer.WriteU8(0xab);
  writer.WriteU16(0x1234);
  writer.WriteU32(0xdeadbeef);
  writer.WriteI32(-2);
  writer.WriteF32(-0.5f);
  writer.WriteString("x");
  writer.WriteTable(MixedTable());
  ASSERT_TRUE(writer.Ok()) << writer.Error();
  // WriteU8, WriteU32 and WriteF32 put down bare bytes without a tag, so nothing in the data says
  // what comes next. The reads must follow the writes in the same order and widths.
  Reader reader(writer.Bytes());
  EXPECT_EQ(reader.ReadU8(), 0xab);
  EXPECT_EQ(reader.ReadU16(), 0x1234);
  EXPECT_EQ(reader.ReadU32(), 0xdeadbeef);
  EXPECT_EQ(reader.ReadI32(), -2);
  EXPECT_EQ(reader.ReadF32(), -0.5f);
  EXPECT_EQ(reader.ReadString(), "x");
  EXPECT_EQ(reader.ReadTable(), MixedTable());
  EXPECT_TRUE(reader.Ok()) << reader.Error();
  // Nothing may be left over, which shows that the reads took exactly as many bytes as were
  // written.
  EXPECT_TRUE(reader.AtEnd());
}

// The fuzzer's seeds are real messages; they must stay valid as the format evolves.
TEST(CodecRoundTrip, FuzzSeedsDecodeAndEncodeBack) {
  const auto seeds = std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "fuzz/corpus/decode";
  int count = 0;
  for (const auto& file : std::filesystem::directory_iterator(seeds)) {
    std::ifstream in(file.path(), std::ios::binary);
    // Binary mode keeps the file's bytes as they are, with no line-end conversion on Windows.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const std::optional<Value> value = Decode(bytes, &error);
    ASSERT_TRUE(value) << file.path() << ": " << error;
    // A seed must be exactly what Encode would produce; one that merely decodes is not enough.
    EXPECT_EQ(Encode(*value), bytes) << file.path();
    ++count;
  }
  // An empty directory would skip the loop and pass without checking a seed.
  EXPECT_GE(count, 3);
}

}  // namespace
}  // namespace brimhold::wire
