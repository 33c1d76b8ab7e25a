#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_rect.h"

namespace brimhold {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// Wrap breaks lines at the box's width; Overflow runs past it.
enum class HorizontalOverflow { Wrap, Overflow };
// Truncate drops the lines that do not fit the box's height entirely.
enum class VerticalOverflow { Overflow, Truncate };

struct TextSettings {
  float size = 32;  // reference units, for text outside <size> tags
  Color color{1, 1, 1, 1};
  TextAnchor anchor = TextAnchor::UpperLeft;
  HorizontalOverflow horizontal = HorizontalOverflow::Wrap;
  VerticalOverflow vertical = VerticalOverflow::Overflow;
  float lineSpacing = 1.0f;
};

// A piece of one line in one style, ready to draw: its box's top-left corner in pixels.
struct PlacedText {
  Vec2 position;
  std::string text;
  GlyphStyle style;
  Color color;
  float width = 0;
};

struct TextLayout {
  std::vector<PlacedText> pieces;
  Vec2 size;  // of the laid-out lines, before truncation
  int lines = 0;
  bool truncated = false;
};

// Breaks the runs into lines inside the box (at spaces, between CJK characters, inside a
// word only when it alone is too long; '\n' always), then aligns the lines. Sizes are
// reference units times scale.
TextLayout LayOutText(const std::vector<RichRun>& runs, const TextSettings& settings, const UiRect& box, float scale,
                      TextMetrics& metrics);

}  // namespace brimhold
