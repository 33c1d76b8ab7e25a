#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brimhold {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// The code point starting at text[at], advancing at past it. A malformed, overlong or
// surrogate sequence gives U+FFFD and advances one byte, so any byte string decodes.
char32_t DecodeUtf8(std::string_view text, std::size_t& at);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace brimhold
