/*
 * Converts bytes to Base64 text and back, three bytes to four characters. Decoding checks the
 * length and the trailing padding first, then turns each remaining character into six bits through
 * a table built at compile time and collects them in a small bit buffer. Each refusal goes through
 * Fail, which fills in the reason only when the caller asked for one.
 */
#include "platform/encoding/base64.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace brimhold {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xff;

// Inverts the alphabet. Digit values end at 63, so the 0xff marker cannot be mistaken for one.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

std::optional<std::vector<std::uint8_t>> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

std::string Describe(char c, std::size_t at) {
  char text[48];
  // The cast keeps a byte above 0x7f from being sign-extended into a longer hex number.
  std::snprintf(text, sizeof text, "character 0x%02x at %zu", static_cast<unsigned char>(c), at);
  return text;
}

// How many "=" end the text (0, 1 or 2), or nullopt when padding stands anywhere else.
std::optional<std::size_t> PaddingLength(std::string_view text) {
  std::size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) return std::nullopt;
  return padding;
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes reserve 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (count > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (count > 2) group |= bytes[i + 2];
    // A group of count bytes fills count + 1 digits and the rest is padding. The single byte 0x4D
    // gives digits 19 and 16, hence "TQ==".
    for (std::size_t k = 0; k < 4; ++k) text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3f] : '=';
  }
  return text;
}

std::string EncodeBase64(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return EncodeBase64(std::span(data, bytes.size()));
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text, std::string* error) {
  if (text.size() % 4 != 0) return Fail(error, "length " + std::to_string(text.size()) + " is not a multiple of 4");
  const std::optional<std::size_t> padding = PaddingLength(text);
  if (!padding) return Fail(error, "bad padding: more than two \"=\"");
  const std::size_t digits = text.size() - *padding;

  std::vector<std::uint8_t> bytes;
  bytes.reserve(digits * 3 / 4);
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const std::uint8_t value = kDecodeTable[static_cast<unsigned char>(text[i])];
    // PaddingLength looks only at the end of the text, so an earlier "=" is caught here, with its
    // own message.
    if (value == kNotInAlphabet)
      return Fail(error,
                  (text[i] == '=' ? "bad padding: \"=\" at " + std::to_string(i) : "bad " + Describe(text[i], i)));
    bits = (bits << 6) | value;
    bitCount += 6;
    // Fewer than 8 bits remain after each round. For "TQ", 19 and 16 make 1232 in 12 bits;
    // shifting right by 4 gives 77 (0x4D) and leaves four zero bits.
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
      bits &= (1u << bitCount) - 1;
    }
  }
  // "TR==" would also give 0x4D but leaves a 1 behind. Refusing it means each byte string has just
  // one accepted text.
  if (bits != 0) return Fail(error, "bad padding: bits set after the last byte");
  return bytes;
}

}  // namespace brimhold
