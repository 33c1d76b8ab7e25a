#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// A slot of a class loadout.
enum class WeaponEquipType : int { Primary = 0, Secondary = 1, Knife = 2, Equipment = 3 };

template <> struct EnumNames<WeaponEquipType> {
  static constexpr std::array<std::string_view, 4> names{"Primary", "Secondary", "Knife", "Equipment"};
};

}  // namespace brimhold
