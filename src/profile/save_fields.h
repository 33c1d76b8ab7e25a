/*
 * Names the profile's statistics and texts and gives each enum a table of its names.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// The profile's whole-number statistics.
enum class CoreStatistic : int { Kills = 0, Deaths = 1, Score = 2, Headshots = 3, FlagsCaptured = 4 };

// The profile's texts.
enum class SaveStrings : int { Username = 0, Filename = 1, Server = 2 };

template <> struct EnumNames<CoreStatistic> {
  // In the order of the enum's numbers: Headshots = 3 is names[3], so reordering either side alone
  // would mislabel values.
  static constexpr std::array<std::string_view, 5> names{"Kills", "Deaths", "Score", "Headshots", "FlagsCaptured"};
};

template <> struct EnumNames<SaveStrings> {
  static constexpr std::array<std::string_view, 3> names{"Username", "Filename", "Server"};
};

}  // namespace brimhold
