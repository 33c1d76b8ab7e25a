/*
 * Paints a fill, then an outline, then an icon, each over the last, scaling reference units to
 * pixels.
 */
#include "platform/ui/ui_image.h"

#include "platform/ui/ui_painter.h"

namespace brimhold {

UiImage::UiImage(std::string widgetName, Color fill) : UiWidget(std::move(widgetName)), color(fill) {
  touchTarget = true;
}

void UiImage::Draw(UiPainter& painter) const {
  const UiRect& r = rect();
  const float radius = rounding * scale();
  painter.FillRect(r, color, radius);
  if (outlineWidth > 0) painter.StrokeRect(r, outlineColor, outlineWidth * scale(), radius);
  if (icon == UiIcon::None) return;
  // Scaled about the centre; DrawIcon() then fits the icon to the shorter side.
  const Vec2 size = r.Size() * iconScale;
  DrawIcon(painter, icon, {r.Center().x - size.x / 2, r.Center().y - size.y / 2, size.x, size.y}, iconColor);
}

}  // namespace brimhold
