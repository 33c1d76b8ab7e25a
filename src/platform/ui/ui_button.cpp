/*
 * Runs a button's handler and paints its state; clicks and the Submit key both end in Press, which
 * does nothing without a handler or while the button is not interactable.
 */
#include "platform/ui/ui_button.h"

#include "platform/ui/ui_painter.h"

namespace brimhold {

UiButton::UiButton(std::string widgetName, std::string label) : UiWidget(std::move(widgetName)) {
  touchTarget = true;
  label_ = &Add<UiText>("Label", std::move(label));
  label_->layout = RectLayout::Stretch();
  label_->settings.anchor = TextAnchor::MiddleCenter;
  // Without wrapping, a label wider than the button runs over both sides equally.
  label_->settings.horizontal = HorizontalOverflow::Overflow;
}

void UiButton::Press() {
  if (!EffectiveInteractable() || !onClick) return;
  // The handler may replace onClick (or close the window holding this button).
  const auto handler = onClick;
  handler();
}

bool UiButton::OnKey(UiKey key, KeyModifiers) {
  if (key != UiKey::Submit) return false;
  Press();
  // The key counts as handled even when Press did nothing.
  return true;
}

Color UiButton::CurrentColor() const {
  // The order sets priority: disabled hides pressed, and pressed hides focus.
  if (!EffectiveInteractable()) return colors.disabled;
  if (isPressed()) return colors.pressed;
  return focused_ ? colors.highlighted : colors.normal;
}

void UiButton::Draw(UiPainter& painter) const {
  painter.FillRect(rect(), CurrentColor(), rounding * scale());
  if (focused_) painter.StrokeRect(rect(), {1, 1, 1, 0.8f}, 2 * scale(), rounding * scale());
  if (icon != UiIcon::None) DrawIcon(painter, icon, rect(), {1, 1, 1, 1});
}

}  // namespace brimhold
