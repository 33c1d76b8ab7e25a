#pragma once

#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_rect.h"

namespace brimhold {

class UiDrawList;
class UiFonts;

// What widgets draw with: shapes and text into the frame's draw list, faded by the current
// opacity and cut to the current clip rectangle. Fully transparent shapes emit nothing.
class UiPainter {
public:
  UiPainter(UiDrawList& list, UiFonts& fonts) : list_(list), fonts_(fonts) {}

  float opacity() const { return opacity_; }
  void SetOpacity(float opacity) { opacity_ = opacity; }
  UiFonts& fonts() { return fonts_; }

  void FillRect(const UiRect& rect, Color color, float rounding = 0);
  void StrokeRect(const UiRect& rect, Color color, float thickness, float rounding = 0);
  void FillCircle(Vec2 centre, float radius, Color color);
  void StrokeCircle(Vec2 centre, float radius, Color color, float thickness);
  void Line(Vec2 from, Vec2 to, Color color, float thickness);
  void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  void FillPolygon(const std::vector<Vec2>& clockwise, Color color);
  void DrawText(const PlacedText& piece, Vec2 offset = {});
  void DrawTexts(const std::vector<PlacedText>& pieces, Vec2 offset = {});

  // Clips intersect with the enclosing one.
  void PushClip(const UiRect& rect);
  void PopClip();

private:
  std::uint32_t Pack(Color color) const;

  UiDrawList& list_;
  UiFonts& fonts_;
  float opacity_ = 1;
};

}  // namespace brimhold
