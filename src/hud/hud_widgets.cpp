/*
 * Makes the HUD's widgets with their shared looks and touch behaviour. Each function adds the
 * widget to the given parent and returns a reference to it, so that the caller can go on to adjust
 * it.
 */
#include "hud/hud_widgets.h"

#include <utility>

namespace brimhold {

UiWidget& Group(UiWidget& parent, std::string name, const RectLayout& layout) {
  auto& group = parent.Add<UiWidget>(std::move(name));
  group.layout = layout;
  // A group may cover the whole screen, as the canvas roots do; if it blocked touches, the widgets
  // beneath would get none.
  group.blocksTouches = false;
  return group;
}

UiText& Label(UiWidget& parent, std::string name, const RectLayout& layout, float size, TextAnchor anchor) {
  auto& label = parent.Add<UiText>(std::move(name));
  label.layout = layout;
  label.settings.size = size;
  label.settings.anchor = anchor;
  label.blocksTouches = false;
  return label;
}

UiImage& Panel(UiWidget& parent, std::string name, const RectLayout& layout, Color fill) {
  auto& panel = parent.Add<UiImage>(std::move(name), fill);
  panel.layout = layout;
  panel.rounding = 12;
  // Taking touches keeps a tap on the panel from reaching what lies behind it.
  panel.touchTarget = true;
  return panel;
}

UiButton& HudButton(UiWidget& parent, std::string name, const RectLayout& layout, UiIcon icon, std::string label) {
  auto& button = parent.Add<UiButton>(std::move(name), std::move(label));
  button.layout = layout;
  button.icon = icon;
  button.colors.normal = {0.1f, 0.1f, 0.12f, 0.55f};
  return button;
}

UiButton& ScreenButton(UiWidget& parent, std::string name, const RectLayout& layout, std::string label) {
  auto& button = parent.Add<UiButton>(std::move(name), std::move(label));
  button.layout = layout;
  button.colors.normal = {0.20f, 0.26f, 0.34f, 0.98f};
  return button;
}

// Returns the inner box, which is where contents belong. The shade is the box's parent, so hiding
// the box alone leaves the screen dimmed and still taking touches.
UiImage& ScreenBox(UiWidget& parent, std::string name, Vec2 size) {
  auto& shade = parent.Add<UiImage>(std::move(name), Color{0, 0, 0, 0.55f});
  shade.layout = RectLayout::Stretch();
  shade.touchTarget = true;
  auto& box = shade.Add<UiImage>("Box", Color{0.08f, 0.09f, 0.11f, 0.92f});
  box.layout = RectLayout::Pinned({0.5f, 0.5f}, size);
  box.rounding = 16;
  box.touchTarget = true;
  return box;
}

}  // namespace brimhold
