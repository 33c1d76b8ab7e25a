/*
 * Shows the chosen option on a button and lists the options in the canvas's popups while open.
 * Because the list lives outside this widget, list_ has to be dropped by hand. Closing only hides
 * the list; the next layout removes it, or the next Open() or the destructor if they come first.
 */
#include "platform/ui/ui_dropdown.h"

#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_stack.h"

namespace brimhold {

UiDropdown::UiDropdown(std::string widgetName, std::vector<std::string> choices)
    : UiButton(std::move(widgetName)), options(std::move(choices)) {
  label().layout = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, 0}, {-64, 0}};
  label().settings.anchor = TextAnchor::MiddleLeft;
  onClick = [this] { isOpen() ? Close() : Open(); };
}

UiDropdown::~UiDropdown() {
  // The option handlers capture this, so the list must not outlive the dropdown.
  if (list_ && canvas()) canvas()->popups().RemoveChild(*list_);
}

void UiDropdown::SetValue(int index) {
  // Picking the current option again, or an index out of range, fires no callback.
  if (index < 0 || index >= static_cast<int>(options.size()) || index == value_) return;
  value_ = index;
  if (onValueChanged) onValueChanged(value_);
}

void UiDropdown::Open() {
  if (!canvas() || options.empty()) return;
  Close();
  // A list closed since the last layout is still a child; overwriting list_ would strand it there.
  if (list_) canvas()->popups().RemoveChild(*list_);
  const float s = canvas()->scaleFactor();
  // A screen-wide catcher closes the list on a click outside it.
  auto& catcher = canvas()->popups().Add<UiButton>(name + " List");
  catcher.layout = RectLayout::Stretch();
  catcher.colors = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  catcher.onClick = [this] { Close(); };
  auto& stack = catcher.Add<UiStack>("Options");
  stack.spacing = 0;
  // rect() is in screen pixels and layouts are in reference units: at scale 2, a 600-pixel button
  // gives a list 300 wide.
  stack.layout = RectLayout::Pinned({0, 0}, {rect().width / s, 0}, {rect().x / s, rect().Max().y / s});
  stack.layout.pivot = {0, 0};
  items_.clear();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    auto& item = stack.Add<UiButton>(options[i], options[i]);
    item.layout.size.y = itemHeight;
    item.rounding = 0;
    if (i == value_) item.colors.normal = colors.highlighted;
    item.onClick = [this, i] {
      SetValue(i);
      Close();
    };
    items_.push_back(&item);
  }
  list_ = &catcher;
}

void UiDropdown::Close() {
  // Hidden now, removed at the next layout: the click that closes it is still running.
  if (list_) list_->active = false;
  items_.clear();
}

UiButton* UiDropdown::Item(int index) const {
  return isOpen() && index >= 0 && index < static_cast<int>(items_.size()) ? items_[index] : nullptr;
}

void UiDropdown::OnLayout(float) {
  if (list_ && !list_->active && canvas()) {
    canvas()->popups().RemoveChild(*list_);
    list_ = nullptr;
  }
  // Refreshed at each layout, so edits to the public options show up without a call.
  label().SetText(value_ < static_cast<int>(options.size()) ? options[value_] : std::string());
}

void UiDropdown::Draw(UiPainter& painter) const {
  UiButton::Draw(painter);
  const float side = rect().height * 0.5f;
  DrawIcon(painter, isOpen() ? UiIcon::ArrowUp : UiIcon::ArrowDown,
           {rect().Max().x - side * 1.5f, rect().Center().y - side / 2, side, side}, {1, 1, 1, 1});
}

}  // namespace brimhold
