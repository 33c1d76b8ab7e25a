#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// The material a bullet crosses, read from the tag of the object it hits; players' hit
// boxes carry "BodyPart".
enum class HitSurface : int { Concrete = 0, Wood = 1, Cardboard = 2, Metal = 3, Untagged = 4, BodyPart = 5 };

template <> struct EnumNames<HitSurface> {
  static constexpr std::array<std::string_view, 6> names{"Concrete", "Wood",     "Cardboard",
                                                         "Metal",    "Untagged", "BodyPart"};
};

}  // namespace brimhold
