#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// The room's game mode; a 32-bit integer in the room property "GameMode", a byte in the vote.
enum class GameMode : int { FFA = 0, TDM = 1, CTF = 2, GunGame = 3 };

template <> struct EnumNames<GameMode> {
  static constexpr std::array<std::string_view, 4> names{"FFA", "TDM", "CTF", "GunGame"};
  static constexpr std::array<std::string_view, 4> displayKeys{"ffa", "tdm", "ctf", "gungame"};
};

}  // namespace brimhold
