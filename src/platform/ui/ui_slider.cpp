/*
 * Maps a pointer position or arrow key to a number between two ends and draws it as a bar with a
 * handle. Input goes through SetValue, which alone calls onValueChanged; drawing uses
 * normalizedValue.
 */
#include "platform/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_painter.h"

namespace brimhold {

UiSlider::UiSlider(std::string widgetName, float min, float max, float value)
    : UiWidget(std::move(widgetName)), minValue(min), maxValue(max), value_(value) {
  touchTarget = true;
  layout.size = {400, 40};
}

void UiSlider::SetValue(float value) {
  if (!std::isfinite(value)) return;
  // minValue may be the larger end, while std::clamp needs its bounds in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  if (wholeNumbers) value = std::round(value);
  // Dragging without changing the value makes no callback.
  if (value == value_) return;
  value_ = value;
  if (onValueChanged) onValueChanged(value_);
}

float UiSlider::normalizedValue() const {
  // Equal ends would divide by zero. A reversed range works too: from 10 to 0, value 7.5 gives
  // -2.5 / -10 = 0.25.
  return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UiSlider::SetFromPointer(Vec2 position) {
  const UiRect& r = rect();
  if (r.width <= 0) return;
  const float t = std::clamp((position.x - r.x) / r.width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

bool UiSlider::OnKey(UiKey key, KeyModifiers) {
  if (key != UiKey::Left && key != UiKey::Right) return false;
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) / 10;
  SetValue(value_ + (key == UiKey::Right ? step : -step));
  // Handled even when the value is already at its end, so UiSystem::Key does not move the focus
  // instead.
  return true;
}

void UiSlider::Draw(UiPainter& painter) const {
  const UiRect& r = rect();
  const float track = r.height * 0.3f;
  const UiRect bar{r.x, r.Center().y - track / 2, r.width, track};
  painter.FillRect(bar, trackColor, track / 2);
  painter.FillRect({bar.x, bar.y, bar.width * normalizedValue(), bar.height}, fillColor, track / 2);
  const Vec2 handle{r.x + r.width * normalizedValue(), r.Center().y};
  painter.FillCircle(handle, r.height * 0.45f, handleColor);
  if (focused_) painter.StrokeCircle(handle, r.height * 0.5f, fillColor, 2 * scale());
}

}  // namespace brimhold
