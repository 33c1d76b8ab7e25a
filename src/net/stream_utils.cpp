/*
 * Takes one integer out of a comma-separated status text. Each accessor goes through Field, which
 * has ParseStatus read all three integers and then picks one by index, so a fault in one field
 * fails every accessor. Nothing is kept between calls: reading all three values parses the text
 * three times.
 */
#include "net/stream_utils.h"

#include <array>
#include <charconv>
#include <string>

#include "platform/log/log.h"

namespace brimhold {
namespace {

constexpr std::size_t FieldCount = 3;
constexpr std::size_t MaxLoggedLength = 64;

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // For "  7 " the first and last non-space are both at index 2, giving a length of 2 - 2 + 1 = 1.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<int> ParseInt(std::string_view field) {
  field = Trim(field);
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be used up: "12a" stops at the letter and fails, as do an empty field and
  // a number too large for int.
  if (field.empty() || error != std::errc{} || end != field.data() + field.size()) return {};
  return value;
}

// All three fields, or nothing when the text is not exactly three integers.
std::optional<std::array<int, FieldCount>> ParseStatus(std::string_view data) {
  std::array<int, FieldCount> fields{};
  std::string_view rest = data;
  for (std::size_t i = 0; i < FieldCount; ++i) {
    const auto comma = rest.find(',');
    const bool last = i + 1 == FieldCount;
    // A comma must follow the first two fields but not the last: "1,2" fails on the second field,
    // "1,2,3,4" on the third.
    if (last != (comma == std::string_view::npos)) return {};
    const auto value = ParseInt(rest.substr(0, comma));
    if (!value) return {};
    fields[i] = *value;
    if (!last) rest.remove_prefix(comma + 1);
  }
  return fields;
}

std::optional<int> Field(std::string_view data, std::size_t index) {
  const auto fields = ParseStatus(data);
  if (!fields) {
    // Cut to 64 characters so that a long text cannot flood the log.
    LogError("Malformed player status: \"" + std::string(data.substr(0, MaxLoggedLength)) + "\"");
    return {};
  }
  return (*fields)[index];
}

}  // namespace

std::optional<MovementState> StreamUtils::playerState(std::string_view data) {
  const auto value = Field(data, 0);
  if (!value) return {};
  // Checked before the cast: a byte-sized enumeration would wrap 257 round to a valid value.
  if (*value < 0 || static_cast<std::size_t>(*value) >= EnumNames<MovementState>::names.size()) {
    LogError("Unknown movement state in player status: " + std::to_string(*value));
    return {};
  }
  return static_cast<MovementState>(*value);
}

// The number is not compared with known weapons, so -1 comes through as it is.
std::optional<int> StreamUtils::weaponID(std::string_view data) { return Field(data, 1); }

std::optional<int> StreamUtils::weaponState(std::string_view data) { return Field(data, 2); }

}  // namespace brimhold
