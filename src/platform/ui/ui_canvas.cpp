/*
 * Runs layout, painting and hit tests over two widget trees that share one screen, the content and
 * the popups. Content is painted first but hit-tested last, so a touch goes to what is drawn on
 * top. A new screen size is only stored, and reaches the widgets at the next Layout.
 */
#include "platform/ui/ui_canvas.h"

#include <optional>

#include "platform/ui/ui_system.h"

namespace brimhold {
namespace {

// The topmost touch target in the subtree under the point; nullopt when the subtree
// does not take the touch.
std::optional<UiHit> HitIn(const UiWidget& widget, Vec2 point) {
  if (!widget.active || !widget.blocksTouches || !widget.Visible()) return std::nullopt;
  // Without clipping the children are still tried, as they may reach outside their parent.
  if (widget.ClipsChildren() && !widget.rect().Contains(point)) return std::nullopt;
  const auto& children = widget.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (auto hit = HitIn(**it, point)) return hit;
  if (!widget.touchTarget || !widget.rect().Contains(point)) return std::nullopt;
  auto& target = const_cast<UiWidget&>(widget);
  // A target that cannot act still reports a landing, so the touch does not fall through to
  // widgets below.
  return UiHit{target.EffectiveInteractable() ? &target : nullptr, true};
}

}  // namespace

UiCanvas::UiCanvas(std::string canvasName, TextMetrics& metrics, UiSystem* system)
    : name(std::move(canvasName)), metrics_(metrics), system_(system), root_("Root"), popups_("Popups") {
  root_.layout = RectLayout::Stretch();
  popups_.layout = RectLayout::Stretch();
  root_.Attach(this);
  popups_.Attach(this);
}

UiCanvas::~UiCanvas() {
  // The trees let go of the canvas here, while all its members still exist.
  popups_.Detach();
  root_.Detach();
}

void UiCanvas::SetScreen(Vec2 pixels, float dpiScale) {
  screen_ = pixels;
  dpiScale_ = dpiScale;
}

void UiCanvas::Layout() {
  scale_ = scaler.ScaleFactor(screen_, dpiScale_);
  const UiRect screen{0, 0, screen_.x, screen_.y};
  root_.Layout(screen, scale_);
  popups_.Layout(screen, scale_);
}

void UiCanvas::Paint(UiPainter& painter) const {
  root_.Paint(painter);
  popups_.Paint(painter);
}

UiHit UiCanvas::HitTest(Vec2 point) const {
  if (auto hit = HitIn(popups_, point)) return *hit;
  if (auto hit = HitIn(root_, point)) return *hit;
  return {};
}

void UiCanvas::Forget(UiWidget& widget) {
  if (system_) system_->Forget(widget);
}

}  // namespace brimhold
