/*
 * Sizes a column to its active children, then places them from the top down, overwriting their
 * anchors, pivot, offset and width but keeping their heights.
 */
#include "platform/ui/ui_stack.h"

namespace brimhold {

void UiStack::OnLayout(float scale) {
  float height = 2 * padding;
  int shown = 0;
  for (const auto& child : children())
    if (child->active) height += child->layout.size.y + (shown++ > 0 ? spacing : 0);
  if (layout.anchorMin.y == layout.anchorMax.y && height != layout.size.y) {
    layout.size.y = height;
    UiRect r = rect();
    // The rectangle is already computed, so it is corrected here around the pivot: growing 20
    // pixels with pivot.y 0.5 moves the top up 10.
    const float grown = height * scale - r.height;
    r.y -= grown * layout.pivot.y;
    r.height += grown;
    SetRect(r);
  }
}

void UiStack::LayoutChildren(float scale) {
  float y = padding;
  for (const auto& child : children()) {
    if (!child->active) continue;
    RectLayout& l = child->layout;
    l.anchorMin = {0, 0};
    l.anchorMax = {1, 0};
    l.pivot = {0.5f, 0};
    l.offset = {0, y};
    // With anchors at both sides, size.x is added to the parent's width, which leaves the padding
    // on each side.
    l.size.x = -2 * padding;
    child->Layout(rect(), scale);
    y += l.size.y + spacing;
  }
}

}  // namespace brimhold
