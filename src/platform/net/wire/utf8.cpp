/*
 * Finds the first malformed UTF-8 sequence by walking from lead byte to lead byte. ShapeOf gives
 * the expected length and smallest code point, and ValidSequenceAt decodes longer sequences to
 * check them.
 */
#include "platform/net/wire/utf8.h"

#include <cstdint>

namespace brimhold::wire {
namespace {

struct SequenceShape {
  std::size_t length;     // 0: not a lead byte
  std::uint32_t minimum;  // smallest code point this length may carry (no overlong forms)
};

SequenceShape ShapeOf(std::uint8_t lead) {
  if (lead < 0x80) return {1, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80};
  if (lead >= 0xE0 && lead <= 0xEF) return {3, 0x800};
  if (lead >= 0xF0 && lead <= 0xF4) return {4, 0x10000};
  return {0, 0};  // continuation byte, 0xC0/0xC1 (always overlong) or above U+10FFFF
}

bool ValidSequenceAt(std::string_view text, std::size_t at, std::size_t length, std::uint32_t minimum) {
  // A sequence cut off by the end of the text fails before its missing bytes are read.
  if (length > text.size() - at) return false;
  const auto lead = static_cast<std::uint8_t>(text[at]);
  // The mask keeps the lead's payload bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return false;
    code = (code << 6) | (next & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // E0 80 80 decodes to 0, below the three-byte minimum of 0x800, so it is refused.
  return code >= minimum && code <= 0x10FFFF && !surrogate;
}

}  // namespace

std::size_t FindInvalidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const SequenceShape shape = ShapeOf(static_cast<std::uint8_t>(text[at]));
    if (shape.length == 0) return at;
    if (shape.length > 1 && !ValidSequenceAt(text, at, shape.length, shape.minimum)) return at;
    at += shape.length;
  }
  return std::string_view::npos;
}

}  // namespace brimhold::wire
