#pragma once

#include "platform/math/vec2.h"

namespace brimhold {

// The mouse is pointer MousePointer; each finger is its finger id (0 and up).
inline constexpr int MousePointer = -1;

// A pointer event as a widget sees it; positions in screen pixels, y down.
struct PointerEvent {
  int pointerId = MousePointer;
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;  // since the previous event of this pointer
};

// Keys the UI understands, from a keyboard or a controller's pad.
enum class UiKey { Left, Right, Up, Down, Tab, Submit, Cancel, Backspace, Delete, Home, End, SelectAll };

struct KeyModifiers {
  bool shift = false;
};

}  // namespace brimhold
