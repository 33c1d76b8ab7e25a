/*
 * Works out widget rectangles, either as the overlap of two or by placing a layout inside its
 * parent.
 */
#include "platform/ui/rect_layout.h"

#include <algorithm>

namespace brimhold {

UiRect UiRect::Intersect(const UiRect& a, const UiRect& b) {
  const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give zero width or height, never a negative one.
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

UiRect RectLayout::Resolve(const UiRect& parent, float scale) const {
  const Vec2 lo = parent.Min() + Vec2::Scale(anchorMin, parent.Size());
  const Vec2 hi = parent.Min() + Vec2::Scale(anchorMax, parent.Size());
  // With equal anchors hi - lo is zero, so size {100, 100} at scale 2 gives 200 by 200 pixels.
  const Vec2 extent = hi - lo + size * scale;
  const Vec2 anchorPoint = lo + Vec2::Scale(hi - lo, pivot);
  const Vec2 topLeft = anchorPoint + offset * scale - Vec2::Scale(extent, pivot);
  return {topLeft.x, topLeft.y, extent.x, extent.y};
}

}  // namespace brimhold
