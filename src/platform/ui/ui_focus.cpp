/*
 * Keeps track of the one focused widget and tells widgets when they gain or lose focus. Navigate()
 * picks a target from the caller's candidates and hands it to Select(), which does the notifying.
 * The pointer is not owned, so a widget that goes away has to be passed to Forget() first.
 */
#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <limits>

#include "platform/ui/ui_widget.h"

namespace brimhold {
namespace {

Vec2 DirectionOf(UiKey key) {
  switch (key) {
    case UiKey::Left:
      return {-1, 0};
    case UiKey::Right:
      return {1, 0};
    case UiKey::Up:
      return {0, -1};
    default:
      return {0, 1};
  }
}

// The candidate that lies most nearly that way, nearer ones first.
UiWidget* Nearest(const UiWidget& from, Vec2 direction, const std::vector<UiWidget*>& candidates) {
  UiWidget* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  const Vec2 origin = from.rect().Center();
  for (UiWidget* candidate : candidates) {
    if (candidate == &from) continue;
    const Vec2 to = candidate->rect().Center() - origin;
    const float along = Vec2::Dot(to, direction);
    if (along <= 0) continue;
    const float across = std::abs(to.x * direction.y - to.y * direction.x);
    // Sideways distance counts double: 100 ahead scores 100, while 60 ahead and 30 aside scores
    // 120 and loses.
    const float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = candidate;
  }
  return best;
}

}  // namespace

void UiFocus::Select(UiWidget* widget) {
  if (widget == focused_) return;
  UiWidget* previous = focused_;
  focused_ = widget;
  if (previous) previous->OnDeselect();
  // OnDeselect() may itself move the focus; the widget is then no longer focused and must not be
  // told it is.
  if (focused_ == widget && widget) widget->OnSelect();
}

bool UiFocus::Navigate(UiKey direction, bool backwards, const std::vector<UiWidget*>& selectable) {
  if (selectable.empty()) return false;
  const auto current = std::find(selectable.begin(), selectable.end(), focused_);
  if (current == selectable.end()) {
    Select(backwards ? selectable.back() : selectable.front());
    return true;
  }
  UiWidget* next = nullptr;
  if (direction == UiKey::Tab) {
    const auto index = static_cast<std::size_t>(current - selectable.begin());
    const std::size_t n = selectable.size();
    // Adding n first keeps the unsigned index from wrapping: from 0 of 3 backwards, (0 + 3 - 1) %
    // 3 is 2.
    next = selectable[backwards ? (index + n - 1) % n : (index + 1) % n];
  } else {
    next = Nearest(*focused_, DirectionOf(direction), selectable);
  }
  if (!next) return false;
  Select(next);
  return true;
}

void UiFocus::Forget(UiWidget& widget) {
  if (focused_ == &widget) focused_ = nullptr;
}

}  // namespace brimhold
