#pragma once

#include "platform/math/color.h"
#include "platform/ui/ui_rect.h"

namespace brimhold {

class UiPainter;

// Icons drawn from shapes, so the UI needs no image files.
enum class UiIcon {
  None,
  Circle,
  Ring,
  Cross,
  Check,
  Plus,
  Minus,
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  Pause,
  Crosshair,
  Reload,
  Swap,
  Scope
};

// Draws the icon inside the rectangle (fitted to its shorter side).
void DrawIcon(UiPainter& painter, UiIcon icon, const UiRect& rect, Color color);

}  // namespace brimhold
