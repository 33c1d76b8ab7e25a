/*
 * Shortens UTF-8 text by counting the bytes that begin a character.
 */
#include "util/extension_util.h"

namespace brimhold {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ExtensionUtil::TruncateLongString(std::string_view s, int maxLength) {
  if (maxLength <= 0) return {};
  int characters = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Cuts where the first surplus character begins: with maxLength 1, the bytes C3 A9 61 are cut
    // at index 2, after the whole two-byte character.
    if (!IsContinuationByte(s[i]) && characters++ == maxLength) return std::string(s.substr(0, i));
  }
  return std::string(s);
}

}  // namespace brimhold
