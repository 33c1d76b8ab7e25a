/*
 * Scrolls a stack by moving it up inside the view's rectangle. Drag and wheel only change the
 * clamped offset, in reference units; the next layout applies it to the content.
 */
#include "platform/ui/ui_scroll_view.h"

#include <algorithm>

#include "platform/ui/ui_painter.h"

namespace brimhold {

UiScrollView::UiScrollView(std::string widgetName) : UiWidget(std::move(widgetName)) {
  touchTarget = true;
  content_ = &Add<UiStack>("Content");
  // Pinned to the top edge and stretched across; the equal y anchors let UiStack set its own
  // height.
  content_->layout = {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 0}};
}

float UiScrollView::maxScroll() const {
  const float viewport = scale() > 0 ? rect().height / scale() : 0;
  return std::max(0.0f, content_->layout.size.y - viewport);
}

void UiScrollView::SetScrollOffset(float offset) { offset_ = std::clamp(offset, 0.0f, maxScroll()); }

void UiScrollView::OnDrag(const PointerEvent& e) {
  // Pixels become reference units: dragging up 30 pixels at scale 2 adds 15.
  if (scale() > 0) SetScrollOffset(offset_ - e.delta.y / scale());
}

void UiScrollView::LayoutChildren(float scale) {
  content_->layout.offset.y = -offset_;
  UiWidget::LayoutChildren(scale);
  // The content's height may change during the pass above, so an offset now out of range is
  // clamped and laid out again.
  const float clamped = std::clamp(offset_, 0.0f, maxScroll());
  if (clamped == offset_) return;
  offset_ = clamped;
  content_->layout.offset.y = -offset_;
  UiWidget::LayoutChildren(scale);
}

void UiScrollView::Draw(UiPainter& painter) const {
  painter.FillRect(rect(), {0.08f, 0.09f, 0.11f, 0.9f}, 6 * scale());
  const float total = content_->layout.size.y;
  const float viewport = rect().height / scale();
  if (total <= viewport) return;
  const float barHeight = rect().height * viewport / total;
  // The return above leaves only content taller than the view, so maxScroll is not zero here.
  const float barTop = rect().y + (rect().height - barHeight) * (offset_ / maxScroll());
  painter.FillRect({rect().x + rect().width - 6 * scale(), barTop, 4 * scale(), barHeight}, {1, 1, 1, 0.4f},
                   2 * scale());
}

}  // namespace brimhold
