#pragma once

#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace brimhold {

struct ColorConverter {
  // "RRGGBB" of the 8-bit channels, upper-case.
  static std::string ColorToHex(Color32 color);
  // The first six hex digits (after an optional '#') as red, green and blue, alpha 255.
  // Text too short or not hex is logged and gives opaque black.
  static Color32 HexToColor(std::string_view hex);
};

}  // namespace brimhold
