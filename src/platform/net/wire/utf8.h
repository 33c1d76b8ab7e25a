#pragma once

#include <cstddef>
#include <string_view>

namespace brimhold::wire {

// Offset of the first byte that does not start a well-formed UTF-8 sequence, or npos when
// the whole text is valid. Overlong forms, surrogates (U+D800..U+DFFF), code points above
// U+10FFFF and cut-off sequences are all invalid.
std::size_t FindInvalidUtf8(std::string_view text);

}  // namespace brimhold::wire
