#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// The movement state; sent as a byte in the player stream.
enum class MovementState : std::uint8_t { Standing = 0, Crouched = 1, Falling = 2 };

template <> struct EnumNames<MovementState> {
  static constexpr std::array<std::string_view, 3> names{"Standing", "Crouched", "Falling"};
};

}  // namespace brimhold
