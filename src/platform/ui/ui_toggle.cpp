/*
 * Makes a button hold an on/off state and lets a group keep one toggle on. Toggle and group point
 * at each other without owning, so each destructor clears the other's side.
 */
#include "platform/ui/ui_toggle.h"

#include <algorithm>

#include "platform/ui/ui_painter.h"

namespace brimhold {

UiToggle::UiToggle(std::string widgetName, std::string label, bool on)
    : UiButton(std::move(widgetName), std::move(label)), on_(on) {
  // The pivot on the right edge makes the negative width from OnLayout cut space from the left,
  // where the box is.
  this->label().layout = {{0, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0}};
  this->label().settings.anchor = TextAnchor::MiddleLeft;
  // The flip lives in onClick, so assigning another handler replaces it.
  onClick = [this] {
    if (on_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!on_);
  };
}

UiToggle::~UiToggle() { SetGroup(nullptr); }

void UiToggle::Set(bool on) {
  if (on == on_) return;
  on_ = on;
  if (onValueChanged) onValueChanged(on_);
}

void UiToggle::SetIsOn(bool on) {
  Set(on);
  // Runs after this toggle's own callback, which may therefore still see the previous one on.
  if (on && group_) group_->Switched(*this);
}

void UiToggle::SetGroup(UiToggleGroup* group) {
  if (group_) std::erase(group_->toggles_, this);
  group_ = group;
  if (!group_) return;
  group_->toggles_.push_back(this);
  if (on_) group_->Switched(*this);
}

void UiToggle::OnLayout(float scale) {
  // A toggle 40 units high gives -52: the box plus a gap of 12.
  if (scale > 0) label().layout.size.x = -(rect().height / scale + 12);
}

void UiToggle::Draw(UiPainter& painter) const {
  const UiRect& r = rect();
  const float box = r.height;
  const UiRect square{r.x, r.y, box, box};
  painter.FillRect(square, CurrentColor(), 6 * scale());
  if (on_) DrawIcon(painter, UiIcon::Check, square, {1, 1, 1, 1});
  if (isFocused()) painter.StrokeRect(square, {1, 1, 1, 0.8f}, 2 * scale(), 6 * scale());
}

UiToggleGroup::~UiToggleGroup() {
  for (UiToggle* toggle : toggles_) toggle->group_ = nullptr;
}

UiToggle* UiToggleGroup::ActiveToggle() const {
  const auto it = std::find_if(toggles_.begin(), toggles_.end(), [](const UiToggle* t) { return t->isOn(); });
  return it == toggles_.end() ? nullptr : *it;
}

void UiToggleGroup::Switched(UiToggle& toggle) {
  // Iterates over a copy because a callback may make toggles join or leave the group.
  for (UiToggle* other : std::vector<UiToggle*>(toggles_))
    if (other != &toggle) other->Set(false);
}

}  // namespace brimhold
