/*
 * Replaces the rectangle from the normal layout with one placed at a projected world point, before
 * the children are laid out against it.
 */
#include "platform/ui/ui_world_anchor.h"

#include <cmath>

namespace brimhold {

void UiWorldAnchor::OnLayout(float scale) {
  const std::optional<Vec2> point = project ? project(worldPosition) : std::nullopt;
  onScreen_ = point && std::isfinite(point->x) && std::isfinite(point->y);
  if (!onScreen_) return;
  const Vec2 size = layout.size * scale;
  const Vec2 at = *point + layout.offset * scale - Vec2::Scale(size, layout.pivot);
  SetRect({at.x, at.y, size.x, size.y});
}

}  // namespace brimhold
