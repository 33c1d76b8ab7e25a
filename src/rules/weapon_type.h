#pragma once

#include <array>
#include <string_view>

#include "rules/enum_names.h"

namespace brimhold {

// The kind of a weapon; also picks the body animation of other players.
enum class WeaponType : int { Gun = 0, Knife = 1, Launcher = 2, Pistol = 3 };

template <> struct EnumNames<WeaponType> {
  static constexpr std::array<std::string_view, 4> names{"Gun", "Knife", "Launcher", "Pistol"};
};

}  // namespace brimhold
