/*
 * Keeps a tree of widgets and runs layout and painting over it. Ownership runs down through
 * children_, while parent_ and canvas_ are plain back pointers that adding, removing, attaching
 * and detaching keep in step. Layout goes from parent to child, storing the rectangles that Paint
 * later uses. The effective-state queries climb the parent chain instead.
 */
#include "platform/ui/ui_widget.h"

#include <algorithm>

#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_painter.h"

namespace brimhold {

UiWidget::UiWidget(std::string widgetName) : name(std::move(widgetName)) {}

UiWidget::~UiWidget() {
  // Children go first, while this widget's members still exist; each child's destructor tells the
  // canvas to forget it before this one does.
  children_.clear();
  if (canvas_) canvas_->Forget(*this);
}

UiWidget& UiWidget::AddChild(std::unique_ptr<UiWidget> child) {
  UiWidget& added = *child;
  added.parent_ = this;
  children_.push_back(std::move(child));
  if (canvas_) added.Attach(canvas_);
  return added;
}

std::unique_ptr<UiWidget> UiWidget::RemoveChild(UiWidget& child) {
  const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<UiWidget> removed = std::move(*it);
  // The slot is null after the move, so erasing it destroys nothing.
  children_.erase(it);
  removed->Detach();
  removed->parent_ = nullptr;
  return removed;
}

void UiWidget::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  // The later siblings shift down one and keep their order: moving B in A, B, C gives A, C, B.
  std::rotate(it, std::next(it), siblings.end());
}

UiWidget* UiWidget::Find(std::string_view widgetName) {
  if (name == widgetName) return this;
  for (const auto& child : children_)
    if (UiWidget* found = child->Find(widgetName)) return found;
  return nullptr;
}

void UiWidget::Attach(UiCanvas* canvas) {
  canvas_ = canvas;
  for (const auto& child : children_) child->Attach(canvas);
}

void UiWidget::Detach() {
  for (const auto& child : children_) child->Detach();
  if (canvas_) canvas_->Forget(*this);
  canvas_ = nullptr;
}

bool UiWidget::ActiveInHierarchy() const {
  for (const UiWidget* w = this; w; w = w->parent_)
    if (!w->active) return false;
  return true;
}

float UiWidget::EffectiveAlpha() const {
  float a = 1;
  for (const UiWidget* w = this; w; w = w->parent_) a *= w->alpha;
  return a;
}

bool UiWidget::EffectiveInteractable() const {
  for (const UiWidget* w = this; w; w = w->parent_)
    if (!w->interactable) return false;
  return true;
}

void UiWidget::Layout(const UiRect& parentRect, float scale) {
  scale_ = scale;
  rect_ = layout.Resolve(parentRect, scale);
  // OnLayout may replace rect_, so it must run before the children resolve against it.
  OnLayout(scale);
  LayoutChildren(scale);
}

void UiWidget::LayoutChildren(float scale) {
  for (const auto& child : children_)
    if (child->active) child->Layout(rect_, scale);
}

void UiWidget::Paint(UiPainter& painter) const {
  if (!active || alpha <= 0 || !Visible()) return;
  // Restored at the end so that siblings do not inherit it: outer 0.5 with alpha 0.5 draws at
  // 0.25.
  const float outer = painter.opacity();
  painter.SetOpacity(outer * alpha);
  Draw(painter);
  if (ClipsChildren()) painter.PushClip(rect_);
  for (const auto& child : children_) child->Paint(painter);
  if (ClipsChildren()) painter.PopClip();
  painter.SetOpacity(outer);
}

}  // namespace brimhold
