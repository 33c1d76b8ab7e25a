#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brimhold {

// The older preference encoding of a list of texts: A + "|" + N, N all texts run together, A
// the Base64 of the byte 3 followed by one byte per text giving its length in characters.
// Anything malformed (no "|" from position 4 on, another first byte, lengths running past the
// end of N) reads as the empty list.
std::vector<std::string> DecodeLegacyStringArray(std::string_view text);

}  // namespace brimhold
