/*
 * Feeds the decoder malformed or oversized messages and checks that each is refused with an error
 * naming the cause. Most inputs are built byte by byte with Raw and listed in a table of cases,
 * which one parameterized test runs through Decode. The tests after it cover the edges: values
 * exactly at a limit, a valid message cut at each length, a Reader that has already failed, and
 * the encoder's matching checks on values that decoders would refuse.
 */
#include <bit>
#include <limits>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/net/nest.h"
#include "platform/net/wire/case_name.h"
#include "platform/net/wire/codec.h"

namespace brimhold::wire {
namespace {

constexpr std::uint8_t T(Tag tag) { return static_cast<std::uint8_t>(tag); }

// Raw wire bytes built by hand, so the cases can say things no Writer would.
struct Raw {
  // These limits lie far above the ones under test, so building a faulty message is not itself
  // held to them.
  Writer writer{
      DecodeLimits{.maxDepth = 1000, .maxElements = 1u << 30, .maxStringBytes = 1u << 30, .maxTotalBytes = 1u << 30}};

  // Inside Raw the name Tag means this method, so the enum has to be written as wire::Tag.
  Raw& Tag(wire::Tag tag) {
    writer.WriteU8(T(tag));
    return *this;
  }
  Raw& U8(std::uint8_t v) {
    writer.WriteU8(v);
    return *this;
  }
  Raw& U32(std::uint32_t v) {
    writer.WriteU32(v);
    return *this;
  }
  Raw& F32(float v) {
    writer.WriteF32(v);
    return *this;
  }
  // Writes the byte count and then each byte on its own, without a type tag. Nothing looks at the
  // text as a whole, so invalid UTF-8 goes through as given.
  Raw& Text(std::string_view v) {
    writer.WriteU32(static_cast<std::uint32_t>(v.size()));
    for (char c : v) writer.WriteU8(static_cast<std::uint8_t>(c));
    return *this;
  }
  std::vector<std::uint8_t> Bytes() const { return writer.Bytes(); }
};

struct RefusalCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* error;  // a part of the expected error text
  // A case sets just the limit it is about; the others keep their defaults.
  DecodeLimits limits = {};
};

// A plain float may carry NaN or infinity over the wire, but a vector or quaternion component may
// not.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Builds depth arrays of one element each around a null. The null adds no level, so Nested(3)
// passes a maxDepth of 3 and Nested(4) does not.
std::vector<std::uint8_t> Nested(int depth) {
  Raw raw;
  for (int i = 0; i < depth; ++i) raw.Tag(Tag::ValueArray).U32(1);
  return raw.Tag(Tag::Null).Bytes();
}

// A table of int32 keys 0..size-1 with null values, then the key `repeat` once more.
std::vector<std::uint8_t> TableRepeating(std::uint32_t size, std::uint32_t repeat) {
  Raw raw;
  // The count includes the repeated entry: TableRepeating(100, 42) announces 101 entries, well
  // under the default limit of 4096, so the duplicate is what gets it refused.
  raw.Tag(Tag::Table).U32(size + 1);
  for (std::uint32_t key = 0; key < size; ++key) raw.Tag(Tag::Int32).U32(key).Tag(Tag::Null);
  return raw.Tag(Tag::Int32).U32(repeat).Tag(Tag::Null).Bytes();
}

// A case should break one rule, or rely on which check comes first. A StringArray count of
// 0xffffffff could not fit its input either, yet the element limit is the expected error, so that
// check must come before the one for remaining bytes. A count of 1000 is under 4096 and so reaches
// the "cannot fit" check, with a single byte left.
std::vector<RefusalCase> Cases() {
  // Some of the numbers: "abcd" as a String takes 1 tag byte, 4 length bytes and 4 text bytes, 9
  // in all against a limit of 8. Two int32 elements need 8 bytes where 5 remain. An empty
  // Int32Array inside a table is already level 2, over a maxDepth of 1. In "ok\xC0\x80" the bad
  // sequence starts at byte 2, counted from zero.
  return {
      {"empty input", {}, "truncated"},
      {"unknown tag", {13}, "unknown value tag 13"},
      {"unknown high tag", {0xff}, "unknown value tag 255"},
      {"bool other than 0 or 1", {T(Tag::Bool), 2}, "neither 0 nor 1"},
      {"trailing byte", {T(Tag::Null), 0}, "1 trailing bytes"},
      {"two values", {T(Tag::Byte), 1, T(Tag::Byte), 2}, "2 trailing bytes"},
      {"count beyond the input", Raw().Tag(Tag::ValueArray).U32(1000).U8(0).Bytes(), "cannot fit"},
      {"int32 array beyond the input", Raw().Tag(Tag::Int32Array).U32(2).U32(1).U8(0).Bytes(), "cannot fit"},
      {"string longer than the input", Raw().Tag(Tag::String).U32(10).U8('a').Bytes(), "truncated"},
      {"string over the limit",
       Raw().Tag(Tag::String).Text("abcde").Bytes(),
       "over the limit of 4",
       {.maxStringBytes = 4}},
      {"key string over the limit",
       Raw().Tag(Tag::Table).U32(1).Tag(Tag::String).Text("abcde").Tag(Tag::Null).Bytes(),
       "over the limit of 4",
       {.maxStringBytes = 4}},
      {"array over the element limit",
       Raw().Tag(Tag::Int32Array).U32(3).U32(1).U32(2).U32(3).Bytes(),
       "over the limit of 2",
       {.maxElements = 2}},
      {"table over the element limit",
       Raw()
           .Tag(Tag::Table)
           .U32(3)
           .Tag(Tag::Byte)
           .U8(1)
           .Tag(Tag::Null)
           .Tag(Tag::Byte)
           .U8(2)
           .Tag(Tag::Null)
           .Tag(Tag::Byte)
           .U8(3)
           .Tag(Tag::Null)
           .Bytes(),
       "over the limit of 2",
       {.maxElements = 2}},
      {"count over the default limit", Raw().Tag(Tag::StringArray).U32(0xffffffff).Bytes(), "over the limit of 4096"},
      {"nesting over the limit", Nested(4), "nesting deeper than the limit of 3", {.maxDepth = 3}},
      {"nesting over the default limit", Nested(17), "nesting deeper than the limit of 16"},
      {"table nesting counts",
       Raw().Tag(Tag::Table).U32(1).Tag(Tag::Byte).U8(0).Tag(Tag::Int32Array).U32(0).Bytes(),
       "nesting deeper than the limit of 1",
       {.maxDepth = 1}},
      {"message over the size limit",
       Raw().Tag(Tag::String).Text("abcd").Bytes(),
       "message of 9 bytes over the limit of 8",
       {.maxTotalBytes = 8}},
      {"float tag as a key", Raw().Tag(Tag::Table).U32(1).Tag(Tag::Float).F32(1).Tag(Tag::Null).Bytes(),
       "cannot be a table key"},
      {"duplicate byte key",
       Raw()
           .Tag(Tag::Table)
           .U32(2)
           .Tag(Tag::Byte)
           .U8(7)
           .Tag(Tag::Null)
           .Tag(Tag::Byte)
           .U8(7)
           .Tag(Tag::Byte)
           .U8(1)
           .Bytes(),
       "duplicate key b:7"},
      {"duplicate string key in a nested table",
       Raw()
           .Tag(Tag::ValueArray)
           .U32(1)
           .Tag(Tag::Table)
           .U32(3)
           .Tag(Tag::String)
           .Text("hp")
           .Tag(Tag::Null)
           .Tag(Tag::Int32)
           .U32(1)
           .Tag(Tag::Null)
           .Tag(Tag::String)
           .Text("hp")
           .Tag(Tag::Null)
           .Bytes(),
       "duplicate key \"hp\""},
      {"duplicate key in a large table", TableRepeating(100, 42), "duplicate key i:42"},
      {"vec2 nan", Raw().Tag(Tag::Vec2).F32(0).F32(kNan).Bytes(), "non-finite"},
      {"vec3 infinity", Raw().Tag(Tag::Vec3).F32(kInf).F32(0).F32(0).Bytes(), "non-finite"},
      {"vec3 minus infinity", Raw().Tag(Tag::Vec3).F32(0).F32(0).F32(-kInf).Bytes(), "non-finite"},
      {"quat nan", Raw().Tag(Tag::Quat).F32(0).F32(0).F32(kNan).F32(1).Bytes(), "non-finite"},
      {"bad utf8 string", Raw().Tag(Tag::String).Text("ok\xC0\x80").Bytes(), "not valid UTF-8 (byte 2)"},
      {"bad utf8 in string array", Raw().Tag(Tag::StringArray).U32(2).Text("fine").Text("\xED\xA0\x80").Bytes(),
       "not valid UTF-8"},
      {"bad utf8 key", Raw().Tag(Tag::Table).U32(1).Tag(Tag::String).Text("\xF4\x90\x80\x80").Tag(Tag::Null).Bytes(),
       "not valid UTF-8"},
  };
}

class CodecRefusalCase : public testing::TestWithParam<RefusalCase> {};

TEST_P(CodecRefusalCase, IsRefusedWithItsReason) {
  const RefusalCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(Decode(c.bytes, &error, c.limits));
  // Matching a part of the text ties the refusal to its cause: a case refused for some other
  // reason fails here.
  EXPECT_NE(error.find(c.error), std::string::npos) << "error was: " << error;
}

// CaseName turns spaces and punctuation into underscores, and GoogleTest needs unique names, so
// two cases must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Faults, CodecRefusalCase, testing::ValuesIn(Cases()), CaseName<RefusalCase>);

TEST(CodecRefusal, LimitsAreInclusive) {
  EXPECT_TRUE(Decode(Nested(3), nullptr, {.maxDepth = 3}));
  // This message has 4 string bytes and 9 bytes in total, which meets both limits exactly.
  EXPECT_TRUE(Decode(Raw().Tag(Tag::String).Text("abcd").Bytes(), nullptr, {.maxStringBytes = 4, .maxTotalBytes = 9}));
  EXPECT_TRUE(Decode(Raw().Tag(Tag::Int32Array).U32(2).U32(1).U32(2).Bytes(), nullptr, {.maxElements = 2}));
}

Value RichMessage() {
  PropertyTable player;
  player.Set("Team", std::int32_t{1});
  player.Set(std::uint8_t{3}, Vec3(1, 2, 3));
  player.Set("guns", std::vector<std::int32_t>{4, 5});
  // The second name is one character of two bytes, so one of the cuts in the truncation test falls
  // inside a character.
  player.Set("names", std::vector<std::string>{"a", "\xC3\xA9"});
  return ValueArray{nullptr, true, std::uint8_t{1}, 2.5f, "hi", Vec2(1, 2), Quat::Identity(), player};
}

TEST(CodecRefusal, EveryTruncationIsRefused) {
  const std::vector<std::uint8_t> bytes = Encode(RichMessage());
  // The whole message has to decode first; otherwise the refusals below would prove nothing about
  // truncation.
  ASSERT_TRUE(Decode(bytes));
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    std::string error;
    const std::span<const std::uint8_t> prefix(bytes.data(), size);
    EXPECT_FALSE(Decode(prefix, &error)) << "prefix of " << size << " bytes";
    EXPECT_FALSE(error.empty());
    // Decode returns no value on failure, so a Reader is used directly to see what ReadValue
    // itself gives back. The full message is an array, so a null here can't be a good result.
    Reader reader(prefix);
    EXPECT_TRUE(reader.ReadValue().IsNull());  // a refused value leaves nothing half-read
    EXPECT_FALSE(reader.Ok());
  }
}

TEST(CodecRefusal, ErrorsAreSticky) {
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  Reader reader(bytes);
  // Four bytes are needed and three are there. None of them is zero, so the 0 comes from the
  // failure and not from the data.
  EXPECT_EQ(reader.ReadU32(), 0u);
  const std::string first = reader.Error();
  EXPECT_NE(first.find("truncated"), std::string::npos);
  EXPECT_EQ(reader.ReadU8(), 0);  // bytes remain, but the reader has failed
  EXPECT_EQ(reader.ReadString(), "");
  // The first error is kept because it names the real cause; later ones may just follow from it.
  reader.Fail("later fault");
  EXPECT_EQ(reader.Error(), first);
}

TEST(CodecRefusal, WriterReportsWhatDecodersRefuse) {
  struct WriteCase {
    Value value;
    const char* error;
  };
  const WriteCase cases[] = {
      {Value(Vec3(0, kNan, 0)), "non-finite"},
      {Value(std::string("\xFF")), "not valid UTF-8"},
      {Value(std::string(5, 'a')), "over the limit of 4"},
      {Nest(ValueArray{}, 3), "nesting deeper"},
  };
  for (const WriteCase& c : cases) {
    std::string error;
    EXPECT_FALSE(TryEncode(c.value, &error, {.maxDepth = 3, .maxStringBytes = 4}));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  EXPECT_TRUE(TryEncode(Nest(ValueArray{}, 2), nullptr, {.maxDepth = 3}));
}

TEST(CodecRefusal, EncodeLogsAValueDecodersRefuse) {
  // The capture has to exist before Encode runs, or the message would be missed. Unlike TryEncode,
  // Encode has no error result: it logs the fault and returns bytes that Decode then refuses.
  LogCapture log;
  const std::vector<std::uint8_t> bytes = Encode(Value(Quat(kInf, 0, 0, 1)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "non-finite vector component"));
  EXPECT_FALSE(Decode(bytes));
}

}  // namespace
}  // namespace brimhold::wire
