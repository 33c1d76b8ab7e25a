/*
 * Draws each icon from a few painter shapes placed around the rectangle's centre. Sizes are
 * fractions of one radius r taken from the shorter side, so an icon keeps its proportions at any
 * size. Y points down, so a negative y offset is up.
 */
#include "platform/ui/ui_icon.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_painter.h"

namespace brimhold {
namespace {

// dir must have length 1. The tip lies r ahead and the base 0.6 r behind: pointing up with r 10,
// the tip is 10 above c and the base corners are 6 below and 10 to either side.
void Arrow(UiPainter& painter, Vec2 c, float r, Vec2 dir, Color color) {
  const Vec2 side{-dir.y, dir.x};
  painter.FillTriangle(c + dir * r, c - dir * (r * 0.6f) - side * r, c - dir * (r * 0.6f) + side * r, color);
}

}  // namespace

void DrawIcon(UiPainter& painter, UiIcon icon, const UiRect& rect, Color color) {
  const Vec2 c = rect.Center();
  // A 60 by 60 rectangle gives r 24, which leaves a margin of 6 around the icon. Strokes follow r
  // but stay at least one pixel wide.
  const float r = std::min(rect.width, rect.height) * 0.4f;
  const float stroke = std::max(1.0f, r * 0.22f);
  switch (icon) {
    case UiIcon::None:
      break;
    case UiIcon::Circle:
      painter.FillCircle(c, r, color);
      break;
    case UiIcon::Ring:
      // Pulled in by half the stroke so that the ring's outer edge matches the filled circle.
      painter.StrokeCircle(c, r - stroke / 2, color, stroke);
      break;
    case UiIcon::Cross:
      // The factor 0.7 puts the ends of the diagonals close to distance r from the centre.
      painter.Line(c + Vec2{-r, -r} * 0.7f, c + Vec2{r, r} * 0.7f, color, stroke);
      painter.Line(c + Vec2{r, -r} * 0.7f, c + Vec2{-r, r} * 0.7f, color, stroke);
      break;
    case UiIcon::Check:
      painter.Line(c + Vec2{-r * 0.7f, 0}, c + Vec2{-r * 0.2f, r * 0.5f}, color, stroke);
      painter.Line(c + Vec2{-r * 0.2f, r * 0.5f}, c + Vec2{r * 0.75f, -r * 0.6f}, color, stroke);
      break;
    case UiIcon::Plus:
      painter.Line(c - Vec2{0, r}, c + Vec2{0, r}, color, stroke);
      [[fallthrough]];
    case UiIcon::Minus:
      painter.Line(c - Vec2{r, 0}, c + Vec2{r, 0}, color, stroke);
      break;
    case UiIcon::ArrowUp:
      Arrow(painter, c, r, {0, -1}, color);
      break;
    case UiIcon::ArrowDown:
      Arrow(painter, c, r, {0, 1}, color);
      break;
    case UiIcon::ArrowLeft:
      Arrow(painter, c, r, {-1, 0}, color);
      break;
    case UiIcon::ArrowRight:
      Arrow(painter, c, r, {1, 0}, color);
      break;
    case UiIcon::Pause:
      painter.FillRect({c.x - r * 0.6f, c.y - r, r * 0.4f, 2 * r}, color);
      painter.FillRect({c.x + r * 0.2f, c.y - r, r * 0.4f, 2 * r}, color);
      break;
    case UiIcon::Crosshair:
      // The lines run from 0.3 r to r, crossing the ring and leaving the middle open.
      painter.StrokeCircle(c, r * 0.6f, color, stroke * 0.6f);
      painter.Line(c - Vec2{r, 0}, c - Vec2{r * 0.3f, 0}, color, stroke * 0.6f);
      painter.Line(c + Vec2{r * 0.3f, 0}, c + Vec2{r, 0}, color, stroke * 0.6f);
      painter.Line(c - Vec2{0, r}, c - Vec2{0, r * 0.3f}, color, stroke * 0.6f);
      painter.Line(c + Vec2{0, r * 0.3f}, c + Vec2{0, r}, color, stroke * 0.6f);
      break;
    case UiIcon::Reload:
      painter.StrokeCircle(c, r * 0.75f, color, stroke);
      Arrow(painter, c + Vec2{r * 0.75f, 0}, r * 0.4f, {0, 1}, color);
      break;
    case UiIcon::Swap:
      // Each shaft reaches 0.1 r past the base of its arrowhead, so no gap shows between them.
      Arrow(painter, c + Vec2{r * 0.3f, -r * 0.4f}, r * 0.5f, {1, 0}, color);
      Arrow(painter, c + Vec2{-r * 0.3f, r * 0.4f}, r * 0.5f, {-1, 0}, color);
      painter.Line(c + Vec2{-r, -r * 0.4f}, c + Vec2{r * 0.1f, -r * 0.4f}, color, stroke);
      painter.Line(c + Vec2{-r * 0.1f, r * 0.4f}, c + Vec2{r, r * 0.4f}, color, stroke);
      break;
    case UiIcon::Scope:
      painter.StrokeCircle(c, r * 0.8f, color, stroke);
      painter.FillCircle(c, stroke * 0.8f, color);
      break;
  }
}

}  // namespace brimhold
