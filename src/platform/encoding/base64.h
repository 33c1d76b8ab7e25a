#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brimhold {

// Standard Base64 (RFC 4648 alphabet, "=" padding).
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
std::string EncodeBase64(std::string_view bytes);

// Decodes padded, canonical Base64 only: a length that is a multiple of four, nothing
// outside the alphabet (no white space), "=" only as the last one or two characters, and
// zero bits after the last byte. Anything else gives nothing and, when error is given,
// the reason.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text, std::string* error = nullptr);

}  // namespace brimhold
