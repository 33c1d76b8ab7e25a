/*
 * Converts between text and Json values: a linear scan rejects deep nesting before the library
 * parser runs, and parser exceptions become an empty result with a reason.
 */
#include "platform/json/json.h"

#include <exception>

namespace brimhold {
namespace {

// The byte at which the nesting of arrays and objects first exceeds MaxJsonDepth, if any.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so in "a\"[" the escaped quote does not end
      // the string and the bracket is not counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The 256th open bracket still passes; the 257th gives its byte index.
      if (++depth > MaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  if (const auto at = TooDeepAt(text)) {
    SetError(error, "nesting deeper than " + std::to_string(MaxJsonDepth) + " at byte " + std::to_string(*at));
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    SetError(error, e.what());
    return std::nullopt;
  }
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace brimhold
