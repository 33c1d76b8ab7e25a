/*
 * Declares a button driven by pointer, selection and key events. The events change a count of
 * pressing pointers and a focus flag, and drawing picks a colour from these, so no separate state
 * has to be kept in step.
 */
#pragma once

#include <functional>

#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace brimhold {

// Colours of a pressable widget by state.
struct UiStateColors {
  Color normal{0.22f, 0.24f, 0.28f, 0.95f};
  Color highlighted{0.30f, 0.34f, 0.40f, 0.95f};
  Color pressed{0.14f, 0.46f, 0.80f, 1};
  Color disabled{0.22f, 0.22f, 0.22f, 0.5f};
};

// A pressable panel with an optional label: a click (or Submit while focused) runs onClick.
class UiButton : public UiWidget {
public:
  explicit UiButton(std::string widgetName = {}, std::string label = {});

  UiStateColors colors;
  // In reference units; drawing multiplies it by the canvas scale.
  float rounding = 8;
  UiIcon icon = UiIcon::None;
  std::function<void()> onClick;

  UiText& label() { return *label_; }
  bool isPressed() const { return pressedBy_ > 0; }
  bool isFocused() const { return focused_; }
  void Press();

  bool WantsPress() const override { return true; }
  bool Selectable() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { ++pressedBy_; }
  // Never goes below zero, so an unmatched release cannot cancel out a later press.
  void OnPointerUp(const PointerEvent&) override {
    if (pressedBy_ > 0) --pressedBy_;
  }
  void OnClick(const PointerEvent&) override { Press(); }
  void OnSelect() override { focused_ = true; }
  void OnDeselect() override { focused_ = false; }
  bool OnKey(UiKey key, KeyModifiers) override;
  void Draw(UiPainter& painter) const override;

protected:
  Color CurrentColor() const;

private:
  // The child added in the constructor, which label() dereferences without a check.
  UiText* label_;
  // A count, since several fingers can hold the button: lifting one of two leaves it pressed.
  int pressedBy_ = 0;
  bool focused_ = false;
};

}  // namespace brimhold
