#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"

namespace brimhold {
namespace {

// A screen of 300 widgets: 60 rows of a panel, a button (with its label), a rich-text
// label, a toggle and a slider.
void BuildScreen(UiCanvas& canvas) {
  UiWidget& root = canvas.root();
  for (int row = 0; row < 50; ++row) {
    const float y = 10.0f + (row % 25) * 42.0f, x = row < 25 ? 10.0f : 970.0f;
    auto& panel = root.Add<UiImage>("Panel", Color{0.1f, 0.1f, 0.12f, 0.9f});
    panel.layout = RectLayout::Pinned({0, 0}, {940, 40}, {x, y});
    panel.layout.pivot = {0, 0};
    panel.rounding = 6;
    auto& button = panel.Add<UiButton>("Button", "Row " + std::to_string(row));
    button.layout = RectLayout::Pinned({0, 0.5f}, {160, 34}, {4, 0});
    button.layout.pivot = {0, 0.5f};
    auto& text =
        panel.Add<UiText>("Text", "<b>Player</b> <color=#ffcc00>" + std::to_string(row * 100) + "</color> pts");
    text.layout = RectLayout::Pinned({0, 0.5f}, {300, 34}, {180, 0});
    text.layout.pivot = {0, 0.5f};
    text.settings.size = 24;
    auto& toggle = panel.Add<UiToggle>("Toggle", "On", row % 2 == 0);
    toggle.layout = RectLayout::Pinned({0, 0.5f}, {120, 30}, {500, 0});
    toggle.layout.pivot = {0, 0.5f};
    auto& slider = panel.Add<UiSlider>("Slider", 0.0f, 1.0f, row / 50.0f);
    slider.layout = RectLayout::Pinned({1, 0.5f}, {280, 30}, {-10, 0});
    slider.layout.pivot = {1, 0.5f};
  }
}

int CountWidgets(const UiWidget& widget) {
  int count = 1;
  for (const auto& child : widget.children()) count += CountWidgets(*child);
  return count;
}

// A retained screen laid out and drawn into draw lists, as every frame does.
void BM_UiFrameOf300Widgets(benchmark::State& state) {
  UiSystem ui;
  ui.SetScreen({1920, 1080});
  BuildScreen(ui.AddCanvas("Bench"));
  ui.Layout();
  ui.Draw();
  for (auto _ : state) {
    ui.Layout();
    benchmark::DoNotOptimize(ui.Draw().Vertices().size());
  }
  state.counters["widgets"] = CountWidgets(ui.canvases()[0]->root()) - 1;
  state.counters["vertices"] = static_cast<double>(ui.Draw().Vertices().size());
}
BENCHMARK(BM_UiFrameOf300Widgets)->Unit(benchmark::kMicrosecond);

// The same screen built from nothing, laid out and drawn, every iteration.
void BM_UiBuildAndDraw300Widgets(benchmark::State& state) {
  UiSystem ui;
  ui.SetScreen({1920, 1080});
  {
    UiCanvas& warm = ui.AddCanvas("Warm");
    BuildScreen(warm);
    ui.Layout();
    ui.Draw();
    ui.RemoveCanvas(warm);
  }
  for (auto _ : state) {
    UiCanvas& canvas = ui.AddCanvas("Bench");
    BuildScreen(canvas);
    ui.Layout();
    benchmark::DoNotOptimize(ui.Draw().Vertices().size());
    ui.RemoveCanvas(canvas);
  }
}
BENCHMARK(BM_UiBuildAndDraw300Widgets)->Unit(benchmark::kMicrosecond);

// Layout after the window changes size (every text lays itself out again).
void BM_UiLayoutAfterResize(benchmark::State& state) {
  UiSystem ui;
  BuildScreen(ui.AddCanvas("Bench"));
  ui.SetScreen({1920, 1080});
  ui.Layout();
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    ui.SetScreen(wide ? Vec2{2340, 1080} : Vec2{2048, 1536});
    ui.Layout();
  }
}
BENCHMARK(BM_UiLayoutAfterResize)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
