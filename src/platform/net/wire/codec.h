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

// Bounds every decode obeys; a message over any of them is refused, never partly applied.
struct DecodeLimits {
  std::size_t maxDepth = 16;            // nesting of arrays and tables
  std::size_t maxElements = 4096;       // elements of one array or entries of one table
  std::size_t maxStringBytes = 32768;   // bytes of one string (valid UTF-8 only)
  std::size_t maxTotalBytes = 512 * 1024;
};

// Appends little-endian primitives and typed values to a byte buffer.
class Writer {
public:
  void WriteU8(std::uint8_t v);
  void WriteU16(std::uint16_t v);
  void WriteU32(std::uint32_t v);
  void WriteI32(std::int32_t v);
  void WriteF32(float v);
  void WriteString(std::string_view v);  // length-prefixed UTF-8
  void WriteValue(const Value& v);       // type tag + payload
  void WriteTable(const PropertyTable& t);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
  std::vector<std::uint8_t> bytes_;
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
  PropertyTable ReadTable();

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  void Fail(std::string why);  // for callers that find a semantic fault

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  DecodeLimits limits_;
  std::size_t depth_ = 0;
  std::string error_;
};

std::vector<std::uint8_t> Encode(const Value& value);
// The whole buffer must be exactly one value; otherwise nullopt and *error says why.
std::optional<Value> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                            const DecodeLimits& limits = {});

}  // namespace brimhold::wire
