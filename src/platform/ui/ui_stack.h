#pragma once

#include "platform/ui/ui_widget.h"

namespace brimhold {

// Lays its active children out top to bottom at their own heights, stretched across its
// width, and grows its own height to hold them.
class UiStack : public UiWidget {
public:
  using UiWidget::UiWidget;
  float spacing = 8;
  float padding = 0;

protected:
  void OnLayout(float scale) override;
  void LayoutChildren(float scale) override;
};

}  // namespace brimhold
