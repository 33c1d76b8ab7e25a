#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/ui_system.h"

namespace brimhold::testing {

// A UI measured with fixed-width glyphs (half the size per glyph) on a 1920x1080 screen
// whose reference resolution is the same, so reference units are pixels.
class UiTest : public ::testing::Test {
protected:
  UiTest() : ui(std::make_unique<FixedMetrics>()), canvas(ui.AddCanvas("Test")) { ui.SetScreen({1920, 1080}); }

  template <class T, class... Args> T& Put(UiWidget& parent, UiRect at, Args&&... args) {
    T& widget = parent.Add<T>(std::forward<Args>(args)...);
    widget.layout = RectLayout::Pinned({0, 0}, {at.width, at.height}, {at.x, at.y});
    widget.layout.pivot = {0, 0};
    return widget;
  }
  template <class T, class... Args> T& Put(UiRect at, Args&&... args) {
    return Put<T>(canvas.root(), at, std::forward<Args>(args)...);
  }

  void Tap(Vec2 at, int pointer = MousePointer) {
    ui.Layout();
    ui.PointerDown(pointer, at);
    ui.PointerUp(pointer, at);
  }
  void Drag(int pointer, Vec2 from, Vec2 to, int steps = 4) {
    ui.Layout();
    ui.PointerDown(pointer, from);
    for (int i = 1; i <= steps; ++i) ui.PointerMove(pointer, from + (to - from) * (static_cast<float>(i) / steps));
    ui.PointerUp(pointer, to);
  }

  UiSystem ui;
  UiCanvas& canvas;
};

}  // namespace brimhold::testing
