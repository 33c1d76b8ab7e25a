#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/ui_system.h"

namespace brimhold::testing {

// A UI measured with fixed-width glyphs (half the size per glyph) on a 1920x1080 screen
// whose reference resolution is the same, so reference units are pixels.
class UiTest : public ::testing::Test {
protected:
  UiTest() : ui_(std::make_unique<FixedMetrics>()), canvas_(ui_.AddCanvas("Test")) { ui_.SetScreen({1920, 1080}); }

  template <class T, class... Args> T& Put(UiWidget& parent, UiRect at, Args&&... args) {
    T& widget = parent.Add<T>(std::forward<Args>(args)...);
    widget.layout = RectLayout::Pinned({0, 0}, {at.width, at.height}, {at.x, at.y});
    widget.layout.pivot = {0, 0};
    return widget;
  }
  template <class T, class... Args> T& Put(UiRect at, Args&&... args) {
    return Put<T>(canvas_.root(), at, std::forward<Args>(args)...);
  }

  void Tap(Vec2 at, int pointer = MousePointer) {
    ui_.Layout();
    ui_.PointerDown(pointer, at);
    ui_.PointerUp(pointer, at);
  }
  void Drag(int pointer, Vec2 from, Vec2 to, int steps = 4) {
    ui_.Layout();
    ui_.PointerDown(pointer, from);
    for (int i = 1; i <= steps; ++i) ui_.PointerMove(pointer, from + (to - from) * (static_cast<float>(i) / steps));
    ui_.PointerUp(pointer, to);
  }

  UiSystem ui_;
  UiCanvas& canvas_;
};

}  // namespace brimhold::testing
