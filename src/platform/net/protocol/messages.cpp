/*
 * Reads a datagram's op code, without checking that the byte names one.
 */
#include "platform/net/protocol/messages.h"

namespace brimhold::protocol {

std::optional<OpCode> PeekOpCode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  return static_cast<OpCode>(bytes[0]);
}

}  // namespace brimhold::protocol
