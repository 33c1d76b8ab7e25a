#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/value.h"

namespace brimhold::wire {

// The type tag in front of every value; table keys use Byte, Int32 or String.
// docs/wire-format.md describes each encoding.
enum class Tag : std::uint8_t {
  Null = 0,
  Bool = 1,
  Byte = 2,
  Int32 = 3,
  Float = 4,
  String = 5,
  Vec2 = 6,
  Vec3 = 7,
  Quat = 8,
  Int32Array = 9,
  StringArray = 10,
  ValueArray = 11,
  Table = 12,
};

// Bounds every decode obeys; a message over any of them is refused, never partly applied.
struct DecodeLimits {
  std::size_t maxDepth = 16;               // arrays and tables open at once (bounds recursion)
  std::size_t maxElements = 4096;          // elements of one array or entries of one table
  std::size_t maxStringBytes = 32768;      // bytes of one string (valid UTF-8 only)
  std::size_t maxTotalBytes = 512 * 1024;  // the whole message
};

// Appends little-endian primitives and typed values to a byte buffer. It writes whatever it
// is given, and remembers the first thing a Reader with the same limits would refuse
// (invalid UTF-8, a non-finite vector component, a limit exceeded) in Error().
class Writer {
public:
  Writer() : Writer(DecodeLimits{}) {}
  explicit Writer(DecodeLimits limits);

  void WriteU8(std::uint8_t v);
  void WriteU16(std::uint16_t v);
  void WriteU32(std::uint32_t v);
  void WriteI32(std::int32_t v);
  void WriteF32(float v);
  void WriteString(std::string_view v);     // length-prefixed UTF-8
  void WriteValue(const Value& v);          // type tag + payload
  void WriteTable(const PropertyTable& t);  // entry count + entries, no tag in front
  // Fields another Writer wrote (checked when they were written).
  void WriteEncoded(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

private:
  void Append(const std::uint8_t* data, std::size_t size);
  void WriteCount(std::size_t count);
  void WriteFiniteF32(float v);
  void WriteKey(const PropertyKey& key);
  void WriteListItem(std::int32_t v);
  void WriteListItem(const std::string& v);
  void WriteListItem(const Value& v);
  template <class Body> void Nested(Body body);
  void Fail(std::string why);

  std::vector<std::uint8_t> bytes_;
  DecodeLimits limits_;
  std::size_t depth_ = 0;
  std::string error_;
};

// Reads what Writer wrote. Errors are sticky: after the first failure every read fails,
// returns a neutral value, and Error() names what was wrong.
class Reader {
public:
  explicit Reader(std::span<const std::uint8_t> bytes, DecodeLimits limits = {});

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  std::int32_t ReadI32();
  float ReadF32();
  std::string ReadString();
  Value ReadValue();
  PropertyTable ReadTable();  // what WriteTable wrote

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  void Fail(std::string why);  // for callers that find a semantic fault

private:
  bool Need(std::size_t size);
  std::size_t ReadCount(std::size_t minElementBytes);
  float ReadFiniteF32();
  PropertyKey ReadKey();
  Value ReadPayload(std::uint8_t tag, std::size_t start);
  template <class Read> auto Nested(Read read) -> decltype(read());
  template <class T, class ReadOne> std::vector<T> ReadList(std::size_t minElementBytes, ReadOne readOne);

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  DecodeLimits limits_;
  std::size_t depth_ = 0;
  std::string error_;
};

// Encodes any value; one that decoders would refuse is logged as an error.
std::vector<std::uint8_t> Encode(const Value& value);
// Encodes value only if a decoder with these limits accepts it; otherwise nullopt and *error
// says why. For values built from outside input.
std::optional<std::vector<std::uint8_t>> TryEncode(const Value& value, std::string* error = nullptr,
                                                   const DecodeLimits& limits = {});
// The whole buffer must be exactly one value; otherwise nullopt and *error says why.
std::optional<Value> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                            const DecodeLimits& limits = {});

}  // namespace brimhold::wire
