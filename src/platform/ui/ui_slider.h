#pragma once

#include <functional>

#include "platform/math/color.h"
#include "platform/ui/ui_widget.h"

namespace brimhold {

// A horizontal bar with a handle; pressing or dragging anywhere (even past its ends) sets
// the value from the pointer's x, and Left/Right step it while focused.
class UiSlider : public UiWidget {
public:
  explicit UiSlider(std::string widgetName = {}, float min = 0, float max = 1, float value = 0);

  float minValue, maxValue;
  bool wholeNumbers = false;
  Color trackColor{0.15f, 0.16f, 0.19f, 1};
  Color fillColor{0.14f, 0.46f, 0.80f, 1};
  Color handleColor{0.95f, 0.95f, 0.95f, 1};
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  float normalizedValue() const;

  bool WantsPress() const override { return true; }
  bool WantsDrag() const override { return true; }
  bool Selectable() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
  void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
  void OnSelect() override { focused_ = true; }
  void OnDeselect() override { focused_ = false; }
  bool OnKey(UiKey key, KeyModifiers) override;
  void Draw(UiPainter& painter) const override;

private:
  void SetFromPointer(Vec2 position);
  float value_;
  bool focused_ = false;
};

}  // namespace brimhold
