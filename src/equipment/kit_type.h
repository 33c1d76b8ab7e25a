#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// The kind of kit a class drops.
enum class KitType : int { Medic = 0, Ammo = 1 };

template <> struct EnumNames<KitType> { static constexpr std::array<std::string_view, 2> names{"Medic", "Ammo"}; };

}  // namespace brimhold
