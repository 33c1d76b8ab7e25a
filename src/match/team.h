#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// A player's side. `All` is the single side of free-for-all modes; `None` means no side yet
// (the player property "Team" is absent).
enum class Team : int { RGF = 0, Marines = 1, All = 2, None = 3 };

template <> struct EnumNames<Team> {
  static constexpr std::array<std::string_view, 4> names{"RGF", "Marines", "All", "None"};
  static constexpr std::array<std::string_view, 4> displayKeys{"Russian Ground Forces", "Marines", "None",
                                                               "Unassigned"};
};

}  // namespace brimhold
