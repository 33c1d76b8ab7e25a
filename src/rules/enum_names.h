#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <type_traits>

namespace brimhold {

// The texts of an enumeration whose values are declared 0..N-1, specialised next to each
// enumeration: `names` (for logs) and, where the values are shown to players,
// `displayKeys` (translation keys).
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
template <NamedEnum E> constexpr bool IsDeclared(E value) { return EnumIndex(value) < EnumNames<E>::names.size(); }

// The declared name of a value; "Unknown" for a number that is not declared.
template <NamedEnum E> constexpr std::string_view ToString(E value) {
  return IsDeclared(value) ? EnumNames<E>::names[EnumIndex(value)] : "Unknown";
}

// The display key attached to a value, or its name when it has none.
template <NamedEnum E> constexpr std::string_view GetDescription(E value) {
  if constexpr (requires { EnumNames<E>::displayKeys; }) {
    if (IsDeclared(value)) return EnumNames<E>::displayKeys[EnumIndex(value)];
  }
  return ToString(value);
}

}  // namespace brimhold
