#pragma once

#include <string>

#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_widget.h"

namespace brimhold {

class TextMetrics;
class UiSystem;

// Where a touch landed: on a widget, or swallowed by the UI with no widget to act
// (a non-interactable group), or on nothing.
struct UiHit {
  UiWidget* widget = nullptr;
  bool landed = false;
};

// A screen of widgets: its root fills the screen, laid out in reference units that the
// scaler maps to pixels. Popups (a dropdown's list) sit above everything else on it.
class UiCanvas {
public:
  UiCanvas(std::string canvasName, TextMetrics& metrics, UiSystem* system = nullptr);
  ~UiCanvas();
  UiCanvas(const UiCanvas&) = delete;
  UiCanvas& operator=(const UiCanvas&) = delete;

  std::string name;
  CanvasScaler scaler;
  int sortOrder = 0;

  UiWidget& root() { return root_; }
  UiWidget& popups() { return popups_; }
  TextMetrics& metrics() { return metrics_; }
  UiSystem* system() const { return system_; }

  void SetScreen(Vec2 pixels, float dpiScale = 1);
  Vec2 screen() const { return screen_; }
  float scaleFactor() const { return scale_; }

  void Layout();
  void Paint(UiPainter& painter) const;
  UiHit HitTest(Vec2 point) const;

  // A widget of this canvas is going away: nothing may point at it any more.
  void Forget(UiWidget& widget);

private:
  TextMetrics& metrics_;
  UiSystem* system_;
  UiWidget root_;
  UiWidget popups_;
  Vec2 screen_{1920, 1080};
  float dpiScale_ = 1;
  float scale_ = 1;
};

}  // namespace brimhold
