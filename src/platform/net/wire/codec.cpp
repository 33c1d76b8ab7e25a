/*
 * Converts between a Value and a byte buffer in one call. Encode returns its bytes even after a
 * failed check, TryEncode withholds them, and Decode accepts a buffer only when one value fills it
 * exactly.
 */
#include "platform/net/wire/codec.h"

#include "platform/log/log.h"

namespace brimhold::wire {

std::vector<std::uint8_t> Encode(const Value& value) {
  Writer writer;
  writer.WriteValue(value);
  if (!writer.Ok()) LogError("Encoded a value that decoders refuse: " + writer.Error());
  return writer.Take();
}

std::optional<std::vector<std::uint8_t>> TryEncode(const Value& value, std::string* error, const DecodeLimits& limits) {
  Writer writer(limits);
  writer.WriteValue(value);
  if (!writer.Ok()) {
    if (error) *error = writer.Error();
    return std::nullopt;
  }
  return writer.Take();
}

std::optional<Value> Decode(std::span<const std::uint8_t> bytes, std::string* error, const DecodeLimits& limits) {
  Reader reader(bytes, limits);
  Value value = reader.ReadValue();
  // The bytes 00 00 read as null with one left over, so they yield nullopt.
  if (reader.Ok() && !reader.AtEnd()) {
    reader.Fail(std::to_string(reader.Remaining()) + " trailing bytes after the value");
  }
  if (!reader.Ok()) {
    if (error) *error = reader.Error();
    return std::nullopt;
  }
  return value;
}

}  // namespace brimhold::wire
