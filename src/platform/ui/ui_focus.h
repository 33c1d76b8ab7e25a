#pragma once

#include <vector>

#include "platform/ui/ui_events.h"

namespace brimhold {

class UiWidget;

// The widget that takes keys and typed text, moved by Tab (tree order) and the arrow keys
// or a controller's pad (the nearest selectable widget that way).
class UiFocus {
public:
  UiWidget* focused() const { return focused_; }
  void Select(UiWidget* widget);
  // Moves the focus among the candidates; false when nothing lies that way.
  bool Navigate(UiKey direction, bool backwards, const std::vector<UiWidget*>& selectable);
  void Forget(UiWidget& widget);

private:
  UiWidget* focused_ = nullptr;
};

}  // namespace brimhold
