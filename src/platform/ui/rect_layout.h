#pragma once

#include "platform/math/vec2.h"
#include "platform/ui/ui_rect.h"

namespace brimhold {

// Where a widget sits inside its parent. Anchors are fractions of the parent (0,0 top-left,
// 1,1 bottom-right): equal anchors pin a point, different ones stretch with the parent. The
// pivot is the point of the widget (in fractions of its own size) that sits at the anchor
// point plus offset. Offset and size are in reference units, multiplied by the canvas scale;
// size adds to the stretch between the anchors.
struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset;
  Vec2 size{100, 100};

  // Fills the parent exactly.
  static RectLayout Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}; }
  // A fixed-size box pinned at a parent point, its own matching point at the anchor.
  static RectLayout Pinned(Vec2 anchor, Vec2 size, Vec2 offset = {}) { return {anchor, anchor, anchor, offset, size}; }

  UiRect Resolve(const UiRect& parent, float scale) const;
};

}  // namespace brimhold
