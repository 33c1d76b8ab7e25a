#pragma once

#include "platform/math/vec2.h"

namespace brimhold {

// How a canvas maps its reference units to screen pixels. The screen is fitted to the
// reference resolution by width, by height, or in between (matchWidthOrHeight 0 = width,
// 1 = height, blended logarithmically so 2x wider and 2x taller balance out). A small
// window on a high-DPI screen would make that unreadable, so the scale never falls below
// minScale times the DPI scale.
struct CanvasScaler {
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  float minScale = 0.5f;

  // Pixels per reference unit for a screen of that many pixels and that DPI scale (1 = 96 dpi).
  float ScaleFactor(Vec2 screenPixels, float dpiScale) const;
};

}  // namespace brimhold
