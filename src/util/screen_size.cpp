/*
 * Divides the pixel diagonal by the density, after a negated dpi test that also sends NaN to the
 * fallback.
 */
#include "util/screen_size.h"

#include <cmath>

namespace brimhold::utility {
namespace {

constexpr float FallbackDiagonal = 7;

}  // namespace

float GetScreenSize(float width, float height, float dpi) {
  if (!(dpi > 0)) return FallbackDiagonal;
  const float diagonal = std::hypot(width, height) / dpi;
  return std::isfinite(diagonal) && diagonal >= 1 ? diagonal : FallbackDiagonal;
}

}  // namespace brimhold::utility
