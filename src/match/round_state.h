#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// The round phase; a byte in the room property "phase". The round timer names it
// RoundTimer::RoundState.
enum class RoundState : std::uint8_t { Playing = 0, Countdown = 1 };

template <> struct EnumNames<RoundState> {
  static constexpr std::array<std::string_view, 2> names{"Playing", "Countdown"};
};

}  // namespace brimhold
