#pragma once

#include "platform/math/color.h"
#include "platform/ui/ui_icon.h"
#include "platform/ui/ui_widget.h"

namespace brimhold {

// A filled rectangle, optionally rounded (radius in reference units), with an optional
// outline and a procedural icon on top. Takes touches unless told not to.
class UiImage : public UiWidget {
public:
  explicit UiImage(std::string widgetName = {}, Color fill = {1, 1, 1, 1});

  Color color;
  float rounding = 0;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  UiIcon icon = UiIcon::None;
  Color iconColor{1, 1, 1, 1};
  float iconScale = 1;  // of the rectangle's shorter side

  void Draw(UiPainter& painter) const override;
};

}  // namespace brimhold
