/*
 * Gives each local score notice a number, a name and a display key. Both arrays follow the enum's
 * values, so a new notice needs its entry at the same position in each.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// A local score notice.
enum class FeedType : int { Enemy_Killed = 0, Headshot = 1, Flag_Captured = 2 };

template <> struct EnumNames<FeedType> {
  static constexpr std::array<std::string_view, 3> names{"Enemy_Killed", "Headshot", "Flag_Captured"};
  static constexpr std::array<std::string_view, 3> displayKeys{"100 - Enemy Killed", "10 - Headshot",
                                                               "200 - Flag Captured"};
};

}  // namespace brimhold
