/*
 * Decodes one code point at a time and appends it escaped, blanked or re-encoded.
 */
#include "platform/encoding/safe_text.h"

#include "platform/encoding/utf8.h"

namespace brimhold {

std::string PlayerText(std::string_view written) {
  std::string safe;
  safe.reserve(written.size());
  // No increment here: DecodeUtf8 advances at, by one byte even on malformed input, so the loop
  // ends.
  for (std::size_t at = 0; at < written.size();) {
    const char32_t c = DecodeUtf8(written, at);
    if (c == '<')
      safe += "&lt;";
    else if (c == '&')
      safe += "&amp;";
    else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
      safe += ' ';
    else
      AppendUtf8(safe, c);
  }
  return safe;
}

}  // namespace brimhold
