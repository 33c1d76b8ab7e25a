#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace brimhold {

// The texts of an enumeration, specialised next to it: `names` (for logs), indexed by value
// (an empty name marks a number that is not declared, for enumerations with gaps), and,
// where the values are shown to players, `displayKeys` (translation keys).
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};

// Position of a value in its tables; a negative number cast from a packet or a file maps
// past every table.
template <NamedEnum E> constexpr std::size_t EnumIndex(E value) {
  using Underlying = std::underlying_type_t<E>;
  const auto raw = static_cast<Underlying>(value);
  if constexpr (std::is_signed_v<Underlying>) {
    if (raw < 0) return std::numeric_limits<std::size_t>::max();
  }
  return static_cast<std::size_t>(raw);
}

// True when value is one of the declared values.
template <NamedEnum E> constexpr bool IsDeclared(E value) {
  const std::size_t index = EnumIndex(value);
  return index < EnumNames<E>::names.size() && !EnumNames<E>::names[index].empty();
}

// Names indexed by value for an enumeration declared in runs: each run's names in order
// from its first value; the numbers between runs stay undeclared.
template <std::size_t Size, std::size_t... Lengths> constexpr std::array<std::string_view, Size> NamesInRuns(
    std::pair<std::size_t, std::array<std::string_view, Lengths>>... runs) {
  std::array<std::string_view, Size> names{};
  ((std::copy(runs.second.begin(), runs.second.end(), names.begin() + runs.first)), ...);
  return names;
}

// The declared name of a value; "Unknown" for a number that is not declared.
template <NamedEnum E> constexpr std::string_view ToString(E value) {
  return IsDeclared(value) ? EnumNames<E>::names[EnumIndex(value)] : "Unknown";
}

// The value declared with that name; nothing for a name that is not declared.
template <NamedEnum E> constexpr std::optional<E> EnumNamed(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// The display key attached to a value, or its name when it has none.
template <NamedEnum E> constexpr std::string_view GetDescription(E value) {
  if constexpr (requires { EnumNames<E>::displayKeys; }) {
    if (IsDeclared(value)) return EnumNames<E>::displayKeys[EnumIndex(value)];
  }
  return ToString(value);
}

}  // namespace brimhold
