/*
 * Defines the local player's life states and the text for each.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// The local player's life state.
enum class LocalPlayerState : int { NOT_SPAWNED = 0, PLAYING = 1, DEAD = 2 };

template <> struct EnumNames<LocalPlayerState> {
  // Kept in enumerator order: index 2 is DEAD.
  static constexpr std::array<std::string_view, 3> names{"NOT_SPAWNED", "PLAYING", "DEAD"};
};

}  // namespace brimhold
