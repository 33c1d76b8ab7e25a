#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// A weapon's state; sent as a byte in the player stream.
enum class PlayerState : std::uint8_t { Firing = 0, Aimed = 1, Reloading = 2, Running = 3, Idle = 4, AimFire = 5 };

template <> struct EnumNames<PlayerState> {
  static constexpr std::array<std::string_view, 6> names{"Firing", "Aimed", "Reloading", "Running", "Idle", "AimFire"};
};

}  // namespace brimhold
