#pragma once

#include <string_view>

#include "platform/math/color.h"

namespace brimhold {

// Colours shared by the HUD, the kill feed and the menus.
struct ColorKeys {
  static constexpr Color32 Enemy{230, 74, 0, 255};       // e64a00
  static constexpr Color32 Friendly{51, 153, 255, 255};  // 3399ff
  static constexpr Color MineColor{1.0f, 0.63f, 0.0f, 0.95f};
  static constexpr Color SelectColor{0.9f, 0.5f, 0.0f, 0.95f};
  static constexpr std::string_view Orange = "#FAA00F";  // a rich-text colour
};

}  // namespace brimhold
