/*
 * Works out a canvas's pixels per unit by blending the width and height ratios, then applying a
 * lower bound.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace brimhold {

float CanvasScaler::ScaleFactor(Vec2 screenPixels, float dpiScale) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenPixels.x <= 0 || screenPixels.y <= 0)
    return 1.0f;
  const float byWidth = std::log2(screenPixels.x / referenceResolution.x);
  const float byHeight = std::log2(screenPixels.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Twice as wide and half as tall gives 1 and -1; a match of 0.5 blends them to 0, so the scale
  // is 1.
  const float fit = std::exp2(byWidth + (byHeight - byWidth) * match);
  const float dpi = std::isfinite(dpiScale) ? std::clamp(dpiScale, 1.0f, 4.0f) : 1.0f;
  return std::max(fit, minScale * dpi);
}

}  // namespace brimhold
