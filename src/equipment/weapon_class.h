#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// The class a player deploys with.
enum class WeaponClass : int { Assault = 0, Engineer = 1, Support = 2, Recon = 3 };

template <> struct EnumNames<WeaponClass> {
  static constexpr std::array<std::string_view, 4> names{"Assault", "Engineer", "Support", "Recon"};
};

}  // namespace brimhold
