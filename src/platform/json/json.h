#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace brimhold {

// The game's JSON value. Objects keep their members in the order they were written, which
// the stored profile and the data files rely on.
using Json = nlohmann::ordered_json;

// Deeper nesting than this is refused: no data file or message needs it, and printing a
// deeper value would recurse without bound.
inline constexpr int MaxJsonDepth = 256;

// Parses one JSON text. On failure gives nothing and, when error is given, the reason with
// the byte where it was found. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Prints a value (compact when indent is negative). Text that is not valid UTF-8 is printed
// with replacement characters instead of throwing.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace brimhold
