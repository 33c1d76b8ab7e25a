/*
 * Turns raw pointer downs, moves and ups into press, click and drag calls on widgets. Down picks a
 * press and a drag target and stores them by pointer id; Move may hand the gesture from the press
 * to the drag; Up or Cancel ends it. Handlers may call back into the router or destroy widgets, so
 * state is stored or removed before they are called and looked up again afterwards. Forget must be
 * told of a widget before it is destroyed.
 */
#include "platform/ui/pointer_router.h"

namespace brimhold {

// The search starts at the widget itself and climbs, so the innermost taker wins; null gives null.
UiWidget* PressHandler(UiWidget* widget) {
  for (; widget; widget = widget->parent())
    if (widget->WantsPress()) return widget;
  return nullptr;
}

UiWidget* DragHandler(UiWidget* widget) {
  for (; widget; widget = widget->parent())
    if (widget->WantsDrag()) return widget;
  return nullptr;
}

PointerEvent PointerRouter::Event(int pointerId, const Pointer& pointer, Vec2 position) {
  return {pointerId, position, pointer.pressPosition, position - pointer.last};
}

void PointerRouter::Down(int pointerId, Vec2 position, const UiHit& hit) {
  // A second down without an up first ends the old gesture, so its widgets still get their closing
  // calls.
  Cancel(pointerId);
  Pointer pointer{PressHandler(hit.widget), DragHandler(hit.widget), position, position};
  pointer.landed = hit.landed;
  pointers_[pointerId] = pointer;
  if (pointer.press) pointer.press->OnPointerDown(Event(pointerId, pointer, position));
}

void PointerRouter::Move(int pointerId, Vec2 position) {
  const auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer& pointer = it->second;
  // With a threshold of 0 the first move starts the drag, even one that covers no distance.
  const float threshold = pointer.drag && pointer.drag->DragsAtOnce() ? 0.0f : dragThreshold;
  if (!pointer.dragging && pointer.drag && Vec2::Distance(position, pointer.pressPosition) >= threshold) {
    pointer.dragging = true;
    // A drag taken by another widget ends the press without a click. When one widget is both, it
    // stays pressed and can still be clicked. The target is cleared before the call so that no
    // later step releases it twice.
    if (pointer.press && pointer.press != pointer.drag) {
      UiWidget* press = pointer.press;
      pointer.press = nullptr;
      pointer.clickable = false;
      press->OnPointerUp(Event(pointerId, pointer, position));
    }
    // OnPointerUp may have removed this pointer or forgotten its drag widget, so the old reference
    // is not used again.
    if (auto found = pointers_.find(pointerId); found != pointers_.end() && found->second.drag)
      found->second.drag->OnBeginDrag(Event(pointerId, found->second, position));
  }
  const auto again = pointers_.find(pointerId);
  if (again == pointers_.end()) return;
  if (again->second.dragging && again->second.drag)
    again->second.drag->OnDrag(Event(pointerId, again->second, position));
  // Updated after OnDrag, whose delta is measured from the previous position.
  if (const auto last = pointers_.find(pointerId); last != pointers_.end()) last->second.last = position;
}

void PointerRouter::Up(int pointerId, Vec2 position, const UiHit& hit) {
  const auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer pointer = it->second;
  pointers_.erase(it);
  // Kept where Forget can reach it: a handler may destroy the other widget of this pointer.
  releasing_.push_back(&pointer);
  const PointerEvent event = Event(pointerId, pointer, position);
  // Found before any handler runs, since a handler may destroy the hit widget; later it is only
  // compared, not dereferenced.
  UiWidget* const releasedOn = PressHandler(hit.widget);
  if (pointer.press) pointer.press->OnPointerUp(event);
  if (pointer.press && pointer.clickable && releasedOn == pointer.press) pointer.press->OnClick(event);
  if (pointer.dragging && pointer.drag) pointer.drag->OnEndDrag(event);
  releasing_.pop_back();
}

// Ends the gesture at its last known position and never clicks.
void PointerRouter::Cancel(int pointerId) {
  const auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer pointer = it->second;
  pointers_.erase(it);
  releasing_.push_back(&pointer);
  const PointerEvent event = Event(pointerId, pointer, pointer.last);
  if (pointer.press) pointer.press->OnPointerUp(event);
  if (pointer.dragging && pointer.drag) pointer.drag->OnEndDrag(event);
  releasing_.pop_back();
}

bool PointerRouter::LandedOnUi(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.landed;
}

UiWidget* PointerRouter::PressTarget(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.press;
}

UiWidget* PointerRouter::DragTarget(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.drag;
}

// Clears targets but keeps the pointer, so its later moves and its up still pass through without
// reaching the widget.
void PointerRouter::Forget(UiWidget& widget) {
  const auto forget = [&](Pointer& pointer) {
    if (pointer.press == &widget) pointer.press = nullptr;
    if (pointer.drag == &widget) pointer.drag = nullptr;
  };
  for (auto& [id, pointer] : pointers_) forget(pointer);
  for (Pointer* pointer : releasing_) forget(*pointer);
}

}  // namespace brimhold
