/*
 * Encodes values into a growing buffer in the layout Reader expects. WriteValue emits the
 * variant's index as the tag, then visits the payload and returns to itself through Nested for
 * value arrays and tables. A broken limit does not stop the output: Fail records the first reason
 * and writing goes on, so a caller that needs decodable bytes must check Ok() before using them.
 */
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/net/wire/codec.h"
#include "platform/net/wire/utf8.h"

namespace brimhold::wire {

// Tags are the indices of Value's alternatives, so the writer can use index() directly.
template <Tag tag, class T> constexpr bool kTagMatches =
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(tag), Value::Storage>, T>;
// Reordering the alternatives of Value::Storage, or adding one without a tag, stops the build here
// instead of silently changing the bytes on the wire.
static_assert(kTagMatches<Tag::Null, std::monostate> && kTagMatches<Tag::Bool, bool> &&
              kTagMatches<Tag::Byte, std::uint8_t> && kTagMatches<Tag::Int32, std::int32_t> &&
              kTagMatches<Tag::Float, float> && kTagMatches<Tag::String, std::string> && kTagMatches<Tag::Vec2, Vec2> &&
              kTagMatches<Tag::Vec3, Vec3> && kTagMatches<Tag::Quat, Quat> &&
              kTagMatches<Tag::Int32Array, std::vector<std::int32_t>> &&
              kTagMatches<Tag::StringArray, std::vector<std::string>> && kTagMatches<Tag::ValueArray, ValueArray> &&
              kTagMatches<Tag::Table, PropertyTable> &&
              std::variant_size_v<Value::Storage> == static_cast<std::size_t>(Tag::Table) + 1);

namespace {

constexpr std::uint8_t TagByte(Tag tag) { return static_cast<std::uint8_t>(tag); }

}  // namespace

Writer::Writer(DecodeLimits limits) : limits_(limits) {
  // Most messages fit, so encoding one allocates once.
  constexpr std::size_t kInitialCapacity = 256;
  bytes_.reserve(kInitialCapacity);
}

void Writer::Fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
}

void Writer::Append(const std::uint8_t* data, std::size_t size) {
  // Most appends are a tag or a number: byte by byte beats a call to memmove there.
  if (size <= sizeof(std::uint32_t)) {
    for (std::size_t i = 0; i < size; ++i) bytes_.push_back(data[i]);
  } else {
    bytes_.insert(bytes_.end(), data, data + size);
  }
  // The size is tested after the append, so the buffer may already be over the limit when this
  // fails. A message of exactly maxTotalBytes passes, as it does in Reader's constructor.
  if (bytes_.size() > limits_.maxTotalBytes) {
    Fail("message over the limit of " + std::to_string(limits_.maxTotalBytes) + " bytes");
  }
}

void Writer::WriteU8(std::uint8_t v) { Append(&v, 1); }

void Writer::WriteU16(std::uint16_t v) {
  // Shifts put the low byte first whatever the host's byte order: 0x1234 becomes 34 12.
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  Append(b, sizeof b);
}

void Writer::WriteU32(std::uint32_t v) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  Append(b, sizeof b);
}

void Writer::WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }

void Writer::WriteF32(float v) { WriteU32(std::bit_cast<std::uint32_t>(v)); }

void Writer::WriteFiniteF32(float v) {
  // The component is still written after a failure, so the fields behind it keep their places.
  if (!std::isfinite(v)) Fail("non-finite vector component");
  WriteF32(v);
}

void Writer::WriteCount(std::size_t count) {
  if (count > limits_.maxElements) {
    Fail(std::to_string(count) + " elements over the limit of " + std::to_string(limits_.maxElements));
  }
  // With the default limits, a count too large for 32 bits has already failed above, so this cast
  // cannot shorten it unnoticed.
  WriteU32(static_cast<std::uint32_t>(count));
}

void Writer::WriteString(std::string_view v) {
  if (v.size() > limits_.maxStringBytes) {
    Fail("string of " + std::to_string(v.size()) + " bytes over the limit of " +
         std::to_string(limits_.maxStringBytes));
  }
  if (const std::size_t bad = FindInvalidUtf8(v); bad != std::string_view::npos) {
    Fail("string is not valid UTF-8 (byte " + std::to_string(bad) + ")");
  }
  if (v.size() > std::numeric_limits<std::uint32_t>::max()) {
    WriteU32(0);  // cannot be framed; the error above already marks the message as bad
    return;
  }
  // The prefix counts bytes, not characters: a single é in UTF-8 is written with a length of 2.
  WriteU32(static_cast<std::uint32_t>(v.size()));
  Append(reinterpret_cast<const std::uint8_t*>(v.data()), v.size());
}

template <class Body> void Writer::Nested(Body body) {
  // The increment comes before the test, so with a limit of 16 the sixteenth open container passes
  // and the seventeenth fails, the same boundary that Reader::Nested applies.
  if (++depth_ > limits_.maxDepth) {
    Fail("nesting deeper than the limit of " + std::to_string(limits_.maxDepth));
  }
  body();
  --depth_;
}

void Writer::WriteKey(const PropertyKey& key) {
  std::visit(
      [this](const auto& k) {
        using T = std::decay_t<decltype(k)>;
        // A key carries its own tag, which keeps its type: byte key 7 is written as 02 07, and
        // integer key 7 as 03 07 00 00 00.
        if constexpr (std::is_same_v<T, std::uint8_t>) {
          WriteU8(TagByte(Tag::Byte));
          WriteU8(k);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          WriteU8(TagByte(Tag::Int32));
          WriteI32(k);
        } else {
          WriteU8(TagByte(Tag::String));
          WriteString(k);
        }
      },
      key.Get());
}

void Writer::WriteTable(const PropertyTable& t) {
  Nested([&] {
    // The count must equal the number of entries that follow, since Reader has no end marker to
    // look for. An empty table is just four zero bytes.
    WriteCount(t.Size());
    for (const PropertyTable::Entry& entry : t.Entries()) {
      WriteKey(entry.key);
      WriteValue(entry.value);
    }
  });
}

// These overloads let one branch of WriteValue serve all three array types. Integers and strings
// go out without a tag because the array's tag implies their type, while Value items each carry
// their own.
void Writer::WriteListItem(std::int32_t v) { WriteI32(v); }
void Writer::WriteListItem(const std::string& v) { WriteString(v); }
void Writer::WriteListItem(const Value& v) { WriteValue(v); }

void Writer::WriteValue(const Value& v) {
  WriteU8(static_cast<std::uint8_t>(v.Get().index()));
  std::visit(
      [this](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // Null has no payload; its tag is the whole encoding.
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, bool>) {
          WriteU8(x ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
          WriteU8(x);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          WriteI32(x);
        } else if constexpr (std::is_same_v<T, float>) {
          WriteF32(x);
        } else if constexpr (std::is_same_v<T, std::string>) {
          WriteString(x);
        } else if constexpr (std::is_same_v<T, Vec2>) {
          for (float c : {x.x, x.y}) WriteFiniteF32(c);
        } else if constexpr (std::is_same_v<T, Vec3>) {
          for (float c : {x.x, x.y, x.z}) WriteFiniteF32(c);
        } else if constexpr (std::is_same_v<T, Quat>) {
          // The component order is part of the format: w comes last, and ReadPayload fills Quat in
          // the same sequence.
          for (float c : {x.x, x.y, x.z, x.w}) WriteFiniteF32(c);
        } else if constexpr (std::is_same_v<T, PropertyTable>) {
          WriteTable(x);
        } else {
          // The integer array {1, 2} takes 13 bytes: tag 09, count 02 00 00 00, then 01 00 00 00
          // and 02 00 00 00.
          Nested([&] {
            WriteCount(x.size());
            for (const auto& item : x) WriteListItem(item);
          });
        }
      },
      v.Get());
}

}  // namespace brimhold::wire
