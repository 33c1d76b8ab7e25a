/*
 * Parses an address and port strictly, writing the outputs only after all checks pass.
 */
#include "platform/net/host_port.h"

#include <charconv>

namespace brimhold {

bool ParseHostPort(const std::string& text, std::string& host, std::uint16_t& port) {
  // The last colon splits, so "::1:5055" gives host "::1".
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  unsigned value = 0;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // Rejects "80x", since parsing must reach the end.
  if (first == last || ec != std::errc{} || end != last || value == 0 || value > 65535) return false;
  host = text.substr(0, colon);
  port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace brimhold
