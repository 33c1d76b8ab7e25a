/*
 * Converts between 8-bit colours and hex text, checking each digit pair on the way in.
 */
#include "util/color_converter.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/log/log.h"

namespace brimhold {
namespace {

constexpr std::size_t MaxLoggedLength = 16;

// Needs at least two characters, as it reads exactly two. The end check refuses half-valid pairs:
// "4G" parses as 4 but stops after one character.
std::optional<std::uint8_t> HexByte(std::string_view digits) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
  if (error != std::errc{} || end != digits.data() + 2) return {};
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string ColorConverter::ColorToHex(Color32 color) {
  // Six digits and the terminating null; 230, 74, 0 gives "E64A00".
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", color.r, color.g, color.b);
  return text;
}

Color32 ColorConverter::HexToColor(std::string_view hex) {
  std::string_view digits = hex;
  if (digits.starts_with('#')) digits.remove_prefix(1);
  // Characters after the sixth digit are ignored, so "E64A0080" still gets alpha 255.
  if (digits.size() >= 6) {
    const auto r = HexByte(digits.substr(0, 2));
    const auto g = HexByte(digits.substr(2, 2));
    const auto b = HexByte(digits.substr(4, 2));
    if (r && g && b) return {*r, *g, *b, 255};
  }
  LogError("Invalid hex colour: \"" + std::string(hex.substr(0, MaxLoggedLength)) + "\"");
  return {0, 0, 0, 255};
}

}  // namespace brimhold
