/*
 * Checks a name byte by byte for length and for control characters, looking up to two bytes ahead
 * for those that UTF-8 spreads over several bytes.
 */
#include "server/names.h"

namespace brimhold::server {

bool IsCleanName(std::string_view text) {
  if (text.size() > kMaxShortText) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Without the unsigned cast, bytes from 0x80 up could be negative and fail the test against
    // 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
    if (c < 0x20 || c == 0x7F) return false;
    if (c == 0xC2 && next >= 0x80 && next <= 0x9F) return false;                      // C1
    if (c == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9)) return false;  // U+2028/9
  }
  return true;
}

}  // namespace brimhold::server
