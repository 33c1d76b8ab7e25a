#pragma once

#include <string_view>

namespace brimhold {

// The room property and player template names the room server's guard reads as well as
// the game.
struct MatchKeys {
  static constexpr std::string_view SceneNameKey = "LevelName";
  static constexpr std::string_view RGFCustomObjectKey = "rgf";
  static constexpr std::string_view MarineCustomObjectKey = "marine";
};

}  // namespace brimhold
