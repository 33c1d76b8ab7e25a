/*
 * Converts between UTF-8 bytes and code points, one code point at a time. Decoding takes the
 * length from the lead byte, gathers six bits from each following byte and checks the result last.
 * The caller must keep the position inside the text, since the lead byte is read without a bounds
 * check.
 */
#include "platform/encoding/utf8.h"

namespace brimhold {

char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = 1;
  char32_t value = lead;
  char32_t smallest = 0;
  if (lead >= 0xF0 && lead < 0xF5)
    length = 4, value = lead & 0x07, smallest = 0x10000;
  else if (lead >= 0xE0 && lead < 0xF0)
    length = 3, value = lead & 0x0F, smallest = 0x800;
  else if (lead >= 0xC2 && lead < 0xE0)
    length = 2, value = lead & 0x1F, smallest = 0x80;
  else if (lead >= 0x80) {
    // Reached by stray continuation bytes and by 0xC0, 0xC1 and 0xF5 upwards, which start no valid
    // sequence.
    ++at;
    return ReplacementCharacter;
  }
  if (at + length > text.size()) {
    ++at;
    return ReplacementCharacter;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read again as a possible
      // lead.
      ++at;
      return ReplacementCharacter;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // E0 80 AF would give 0x2F, below the 0x800 that needs three bytes, so it is refused as
  // overlong.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
    ++at;
    return ReplacementCharacter;
  }
  at += length;
  return value;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = ReplacementCharacter;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace brimhold
