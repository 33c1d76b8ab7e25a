#pragma once

#include <map>
#include <vector>

#include "platform/ui/ui_canvas.h"

namespace brimhold {

// Turns the presses, moves and releases of every pointer into widget events. Each pointer
// keeps the widgets it pressed and drags for as long as it is down, wherever it moves, so
// several fingers work several widgets at once. A press goes to the nearest widget that
// wants presses at the touch point, a drag to the nearest that wants drags; when those
// differ (a button in a scroll view) the drag takes over and the press ends unclicked. A
// click is a release over the pressed widget.
class PointerRouter {
public:
  float dragThreshold = 10;  // pixels

  void Down(int pointerId, Vec2 position, const UiHit& hit);
  void Move(int pointerId, Vec2 position);
  void Up(int pointerId, Vec2 position, const UiHit& hit);
  // Ends the pointer without a click (a lost finger).
  void Cancel(int pointerId);

  bool IsDown(int pointerId) const { return pointers_.count(pointerId) > 0; }
  // Whether the pointer came down on the UI (a widget or a group that swallows it).
  bool LandedOnUi(int pointerId) const;
  UiWidget* PressTarget(int pointerId) const;
  UiWidget* DragTarget(int pointerId) const;
  void Forget(UiWidget& widget);

private:
  struct Pointer {
    UiWidget* press = nullptr;
    UiWidget* drag = nullptr;
    Vec2 pressPosition;
    Vec2 last;
    bool dragging = false;
    bool clickable = true;
    bool landed = false;
  };
  static PointerEvent Event(int pointerId, const Pointer& pointer, Vec2 position);
  std::map<int, Pointer> pointers_;
  std::vector<Pointer*> releasing_;
};

// The nearest widget from this one up that wants presses (drags), else null.
UiWidget* PressHandler(UiWidget* widget);
UiWidget* DragHandler(UiWidget* widget);

}  // namespace brimhold
