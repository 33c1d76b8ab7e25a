#pragma once

#include <string_view>

namespace brimhold {

// The names of the game's maps.
inline constexpr std::string_view MapNames[] = {"Urban", "Downtown", "Capital", "Overpass"};

}  // namespace brimhold
