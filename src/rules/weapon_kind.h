#pragma once

#include <array>
#include <string_view>

#include "rules/enum_names.h"

namespace brimhold {

// Which first-person weapon component a template is built as. `Type` (WeaponType) is what
// the body animation and the HUD read; the kind decides what a shot does.
enum class WeaponKind : int { Gun = 0, Shotgun = 1, Knife = 2, Launcher = 3 };

template <> struct EnumNames<WeaponKind> {
  static constexpr std::array<std::string_view, 4> names{"Gun", "Shotgun", "Knife", "Launcher"};
};

}  // namespace brimhold
