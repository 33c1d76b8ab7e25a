#pragma once

#include <functional>

#include "platform/ui/ui_image.h"

namespace brimhold {

// An image whose pointer events go to callbacks; for controls built outside the toolkit
// (the on-screen joystick and buttons). Drags start at the first move.
class UiTouchArea : public UiImage {
public:
  using UiImage::UiImage;

  std::function<void(const PointerEvent&)> onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag;

  bool WantsPress() const override { return true; }
  bool WantsDrag() const override { return static_cast<bool>(onDrag); }
  bool DragsAtOnce() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override {
    if (onDown) onDown(e);
  }
  void OnPointerUp(const PointerEvent& e) override {
    if (onUp) onUp(e);
  }
  void OnClick(const PointerEvent& e) override {
    if (onClick) onClick(e);
  }
  void OnBeginDrag(const PointerEvent& e) override {
    if (onBeginDrag) onBeginDrag(e);
  }
  void OnDrag(const PointerEvent& e) override { onDrag(e); }
  void OnEndDrag(const PointerEvent& e) override {
    if (onEndDrag) onEndDrag(e);
  }
};

}  // namespace brimhold
