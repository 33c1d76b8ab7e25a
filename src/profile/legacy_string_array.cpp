/*
 * Splits a run of joined texts apart again. The header is decoded and checked first, then each
 * length byte cuts one text off the front, with CharactersLength turning its count of characters
 * into bytes.
 */
#include "profile/legacy_string_array.h"

#include "platform/encoding/base64.h"

namespace brimhold {
namespace {

constexpr std::uint8_t StringArrayMarker = 3;

// The byte length of the first count characters of text, or npos when it holds fewer.
std::size_t CharactersLength(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (at >= text.size()) return std::string_view::npos;
    // Steps over a UTF-8 lead byte, then its continuation bytes, so a two-byte character counts
    // once.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

}  // namespace

std::vector<std::string> DecodeLegacyStringArray(std::string_view text) {
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos || bar < 4) return {};
  const auto header = DecodeBase64(text.substr(0, bar));
  if (!header || header->empty() || header->front() != StringArrayMarker) return {};
  std::string_view names = text.substr(bar + 1);
  std::vector<std::string> decoded;
  for (std::size_t i = 1; i < header->size(); ++i) {
    const std::size_t length = CharactersLength(names, (*header)[i]);
    if (length == std::string_view::npos) return {};
    // Lengths 3 and 2 over "AnnBo" give "Ann" and "Bo".
    decoded.emplace_back(names.substr(0, length));
    names.remove_prefix(length);
  }
  return decoded;
}

}  // namespace brimhold
