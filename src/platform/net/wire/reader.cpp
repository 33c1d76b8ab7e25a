/*
 * Decodes little-endian bytes into values by moving one cursor, pos_, through a borrowed span that
 * must outlive the Reader. ReadValue takes a tag and passes it to ReadPayload, which comes back to
 * ReadValue through ReadList and ReadTable for arrays and tables. Primitive reads go through Need,
 * which refuses once error_ is set, so a caller can read several fields in a row and check Ok()
 * once afterwards.
 */
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/net/wire/codec.h"
#include "platform/net/wire/utf8.h"

namespace brimhold::wire {
namespace {

// Smallest wire size of one element, so a count can be checked against the bytes left
// before anything is allocated for it.
constexpr std::size_t kMinInt32Bytes = 4;
constexpr std::size_t kMinStringBytes = 4;      // the length prefix alone
constexpr std::size_t kMinValueBytes = 1;       // a tag alone (null)
constexpr std::size_t kMinTableEntryBytes = 3;  // a byte key (tag + byte), then a null value
constexpr std::size_t kReserveAtMost = 64;

// A string key from a peer may hold anything; show it escaped and bounded.
std::string KeyText(const PropertyKey& key) {
  return key.AsString() ? Value(*key.AsString()).ToString() : key.ToString();
}

}  // namespace

Reader::Reader(std::span<const std::uint8_t> bytes, DecodeLimits limits) : bytes_(bytes), limits_(limits) {
  // An oversized message fails before the first read, and Need then keeps the other methods from
  // touching its bytes.
  if (bytes_.size() > limits_.maxTotalBytes) {
    Fail("message of " + std::to_string(bytes_.size()) + " bytes over the limit of " +
         std::to_string(limits_.maxTotalBytes));
  }
}

void Reader::Fail(std::string why) {
  // Later failures are usually consequences of the first, so only the first reason is kept.
  if (error_.empty()) error_ = std::move(why);
}

bool Reader::Need(std::size_t size) {
  if (!Ok()) return false;
  // Comparing against what is left avoids the overflow that pos_ + size could run into with a huge
  // size.
  if (Remaining() < size) {
    Fail("truncated: " + std::to_string(size) + " bytes needed at offset " + std::to_string(pos_) + ", " +
         std::to_string(Remaining()) + " left");
    return false;
  }
  return true;
}

std::uint8_t Reader::ReadU8() {
  if (!Need(1)) return 0;
  return bytes_[pos_++];
}

std::uint16_t Reader::ReadU16() {
  if (!Need(2)) return 0;
  // The low byte comes first: 34 12 reads as 0x1234.
  const auto v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

std::uint32_t Reader::ReadU32() {
  if (!Need(4)) return 0;
  std::uint32_t v = 0;
  // Each byte is widened to 32 unsigned bits before the shift; as a promoted int, a high byte
  // shifted by 24 could reach the sign bit.
  for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
  pos_ += 4;
  return v;
}

std::int32_t Reader::ReadI32() { return static_cast<std::int32_t>(ReadU32()); }

// NaN and infinity are accepted here; ReadFiniteF32 adds the check for vector components.
float Reader::ReadF32() { return std::bit_cast<float>(ReadU32()); }

float Reader::ReadFiniteF32() {
  const float v = ReadF32();
  if (Ok() && !std::isfinite(v)) {
    // The read has already moved pos_ past the float, so its offset is four bytes back.
    Fail("non-finite vector component at offset " + std::to_string(pos_ - 4));
    return 0;
  }
  return v;
}

std::string Reader::ReadString() {
  const std::size_t start = pos_;
  const std::uint32_t size = ReadU32();
  if (!Ok()) return {};
  // The claimed length is checked against the limit, then against the bytes left, before a string
  // is allocated for it.
  if (size > limits_.maxStringBytes) {
    Fail("string of " + std::to_string(size) + " bytes at offset " + std::to_string(start) + " over the limit of " +
         std::to_string(limits_.maxStringBytes));
    return {};
  }
  if (!Need(size)) return {};
  std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
  if (const std::size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
    Fail("string at offset " + std::to_string(start) + " is not valid UTF-8 (byte " + std::to_string(bad) + ")");
    return {};
  }
  pos_ += size;
  return text;
}

std::size_t Reader::ReadCount(std::size_t minElementBytes) {
  const std::size_t start = pos_;
  const std::uint32_t count = ReadU32();
  if (!Ok()) return 0;
  if (count > limits_.maxElements) {
    Fail(std::to_string(count) + " elements at offset " + std::to_string(start) + " over the limit of " +
         std::to_string(limits_.maxElements));
    return 0;
  }
  // Dividing instead of multiplying cannot overflow. With 10 bytes left and 3 per table entry, at
  // most 3 entries fit, so a count of 4 is refused at once.
  if (count > Remaining() / minElementBytes) {
    Fail("truncated: " + std::to_string(count) + " elements at offset " + std::to_string(start) +
         " cannot fit in the " + std::to_string(Remaining()) + " bytes left");
    return 0;
  }
  return count;
}

template <class Read> auto Reader::Nested(Read read) -> decltype(read()) {
  using Result = decltype(read());
  if (!Ok()) return Result{};
  // depth_ counts the containers already open. With a limit of 16 the sixteenth enters at depth 15
  // and the seventeenth is refused, which also bounds the recursion through ReadValue.
  if (depth_ >= limits_.maxDepth) {
    Fail("nesting deeper than the limit of " + std::to_string(limits_.maxDepth) + " at offset " + std::to_string(pos_));
    return Result{};
  }
  ++depth_;
  Result result = read();
  --depth_;
  // A container that failed halfway is replaced by an empty one, so no partial contents reach the
  // caller.
  return Ok() ? std::move(result) : Result{};
}

template <class T, class ReadOne> std::vector<T> Reader::ReadList(std::size_t minElementBytes, ReadOne readOne) {
  return Nested([&] {
    const std::size_t count = ReadCount(minElementBytes);
    // count is only the peer's claim: beyond a few dozen, elements are allocated as they
    // are actually read.
    std::vector<T> items;
    items.reserve(std::min(count, kReserveAtMost));
    // Without the Ok() test, a failure in the first element would still append a neutral item for
    // each remaining one.
    for (std::size_t i = 0; i < count && Ok(); ++i) items.push_back(readOne());
    return items;
  });
}

PropertyKey Reader::ReadKey() {
  const std::size_t start = pos_;
  switch (static_cast<Tag>(ReadU8())) {
    case Tag::Byte:
      return PropertyKey(ReadU8());
    case Tag::Int32:
      return PropertyKey(ReadI32());
    case Tag::String:
      return PropertyKey(ReadString());
    default:
      // A missing tag byte reads as 0 and also lands here. bytes_[start] exists only if that read
      // succeeded, so Ok() must be tested before the message is built.
      if (Ok()) {
        Fail("tag " + std::to_string(bytes_[start]) + " at offset " + std::to_string(start) + " cannot be a table key");
      }
      return PropertyKey(std::uint8_t{0});
  }
}

PropertyTable Reader::ReadTable() {
  const std::size_t start = pos_;
  std::vector<PropertyTable::Entry> entries = ReadList<PropertyTable::Entry>(kMinTableEntryBytes, [&] {
    // The key precedes its value on the wire, so it is read in a statement of its own.
    PropertyKey key = ReadKey();
    return PropertyTable::Entry{std::move(key), ReadValue()};
  });
  if (!Ok()) return PropertyTable();
  std::optional<PropertyTable> table = PropertyTable::FromDistinctEntries(std::move(entries));
  if (!table) {  // entries are left as they were, to name the repeated key
    Fail("duplicate key " + KeyText(*PropertyTable::FindDuplicateKey(entries)) + " in the table at offset " +
         std::to_string(start));
    return PropertyTable();
  }
  return std::move(*table);
}

Value Reader::ReadValue() {
  const std::size_t start = pos_;
  const std::uint8_t tag = ReadU8();
  // On failure the tag is a neutral 0, which would otherwise pass for a null value.
  if (!Ok()) return Value();
  Value value = ReadPayload(tag, start);
  return Ok() ? std::move(value) : Value();
}

Value Reader::ReadPayload(std::uint8_t tag, std::size_t start) {
  switch (static_cast<Tag>(tag)) {
    case Tag::Null:
      return Value();
    case Tag::Bool: {
      const std::uint8_t b = ReadU8();
      // Only one byte pattern is accepted for each truth value, so 2 is refused instead of
      // counting as true.
      if (b > 1) Fail("bool at offset " + std::to_string(start) + " is neither 0 nor 1");
      return Value(b == 1);
    }
    case Tag::Byte:
      return Value(ReadU8());
    case Tag::Int32:
      return Value(ReadI32());
    case Tag::Float:
      return Value(ReadF32());
    case Tag::String:
      return Value(ReadString());
    case Tag::Vec2:
      // Braces guarantee that the components are read left to right; the arguments of an ordinary
      // function call have no such order and could swap x and y.
      return Value(Vec2{ReadFiniteF32(), ReadFiniteF32()});
    case Tag::Vec3:
      return Value(Vec3{ReadFiniteF32(), ReadFiniteF32(), ReadFiniteF32()});
    case Tag::Quat:
      return Value(Quat{ReadFiniteF32(), ReadFiniteF32(), ReadFiniteF32(), ReadFiniteF32()});
    case Tag::Int32Array:
      return Value(ReadList<std::int32_t>(kMinInt32Bytes, [&] { return ReadI32(); }));
    case Tag::StringArray:
      return Value(ReadList<std::string>(kMinStringBytes, [&] { return ReadString(); }));
    case Tag::ValueArray:
      return Value(ReadList<Value>(kMinValueBytes, [&] { return ReadValue(); }));
    case Tag::Table:
      return Value(ReadTable());
  }
  // The switch has no default, so a tag without a case, such as 13, falls out to this point.
  Fail("unknown value tag " + std::to_string(tag) + " at offset " + std::to_string(start));
  return Value();
}

}  // namespace brimhold::wire
