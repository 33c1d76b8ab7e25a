/*
 * Carries one client's UI from input to a finished draw list. Pointer positions are hit-tested
 * from the topmost canvas down and handed to the router, a press also moving the keyboard focus,
 * while keys and typed text go to the focused widget. A frame feeds the touches, lays the canvases
 * out and then paints them bottom to top. Touches are turned over with the height last given to
 * SetScreen, so that has to be current before they are fed.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/context/client_context.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_painter.h"

namespace brimhold {
namespace {

// Parents come before their children. An inactive widget drops its whole subtree, while one that
// just can't be selected is passed over and its children still visited.
void CollectSelectable(UiWidget& widget, std::vector<UiWidget*>& out) {
  if (!widget.active) return;
  if (widget.Selectable() && widget.EffectiveInteractable()) out.push_back(&widget);
  for (const auto& child : widget.children()) CollectSelectable(*child, out);
}

}  // namespace

UiSystem::UiSystem() : UiSystem(nullptr) {}

UiSystem::UiSystem(std::unique_ptr<TextMetrics> metrics) {
  if (!metrics) {
    auto fonts = std::make_unique<UiFonts>();
    // Only borrowed: metrics_ ends up owning the object. It stays null when the caller gave its
    // own metrics, which is what Layout and Draw test for.
    fonts_ = fonts.get();
    metrics = std::move(fonts);
  }
  metrics_ = std::move(metrics);
}

// Members are destroyed in reverse order of declaration, so without the clear router_ and focus_
// would be gone before the canvases.
UiSystem::~UiSystem() {
  // Widgets tell the system they go; the canvases go first while it is whole.
  canvases_.clear();
}

UiSystem& UiSystem::Current() { return ClientContext::Current().Get<UiSystem>(); }

UiCanvas& UiSystem::AddCanvas(std::string name, int sortOrder) {
  auto canvas = std::make_unique<UiCanvas>(std::move(name), *metrics_, this);
  canvas->sortOrder = sortOrder;
  canvas->SetScreen(screen_, dpiScale_);
  // Refers to the canvas, not its slot in the vector, so the sort below leaves it valid.
  UiCanvas& added = *canvas;
  canvases_.push_back(std::move(canvas));
  // Equal orders stay in the order they were added: 0 and 5 followed by a new 0 gives old 0, new
  // 0, 5. A sortOrder changed later counts from the next AddCanvas.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const auto& a, const auto& b) { return a->sortOrder < b->sortOrder; });
  return added;
}

void UiSystem::RemoveCanvas(UiCanvas& canvas) {
  std::erase_if(canvases_, [&](const auto& c) { return c.get() == &canvas; });
}

UiCanvas* UiSystem::FindCanvas(std::string_view name) const {
  for (const auto& canvas : canvases_)
    if (canvas->name == name) return canvas.get();
  return nullptr;
}

void UiSystem::SetScreen(Vec2 pixels, float dpiScale) {
  screen_ = pixels;
  dpiScale_ = dpiScale;
  for (const auto& canvas : canvases_) canvas->SetScreen(pixels, dpiScale);
}

void UiSystem::FeedTouches(const std::vector<Touch>& touches) {
  for (const Touch& touch : touches) {
    // On a screen 1080 pixels high a touch at y 1000 becomes 80.
    const Vec2 position{touch.position.x, screen_.y - touch.position.y};
    const bool known = std::find(fingers_.begin(), fingers_.end(), touch.fingerId) != fingers_.end();
    switch (touch.phase) {
      case TouchPhase::Began:
        // A finger already listed isn't added twice, though its press is still sent. The other
        // phases reach the router only for listed fingers.
        if (!known) fingers_.push_back(touch.fingerId);
        PointerDown(touch.fingerId, position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (known) PointerMove(touch.fingerId, position);
        break;
      case TouchPhase::Ended:
        if (known) PointerUp(touch.fingerId, position);
        std::erase(fingers_, touch.fingerId);
        break;
      case TouchPhase::Canceled:
        if (known) PointerCancel(touch.fingerId);
        std::erase(fingers_, touch.fingerId);
        break;
    }
  }
}

void UiSystem::Layout() {
  if (fonts_) fonts_->Refresh();
  for (const auto& canvas : canvases_) canvas->Layout();
}

const UiDrawList& UiSystem::Draw() {
  UiFonts* fonts = fonts_;
  // Text measured by the given metrics still needs real fonts to be painted, so a set is made at
  // the first Draw and kept.
  if (!fonts) {
    if (!drawFonts_) drawFonts_ = std::make_unique<UiFonts>();
    fonts = drawFonts_.get();
  }
  Paint(*fonts);
  // Characters this frame's texts used for the first time join the atlas now, and the
  // frame is laid out and painted again with them rather than showing boxes until the next.
  if (fonts->Refresh()) {
    // Not through Layout, which would refresh the fonts once more.
    for (const auto& canvas : canvases_) canvas->Layout();
    Paint(*fonts);
  }
  return drawList_;
}

void UiSystem::Paint(UiFonts& fonts) {
  drawList_.Begin(fonts, screen_);
  UiPainter painter(drawList_, fonts);
  for (const auto& canvas : canvases_) canvas->Paint(painter);
}

void UiSystem::Frame() {
  // Comes before Layout, so touches meet the widgets where the last layout put them.
  FeedTouches(VirtualInput::Current().touches().Touches());
  Layout();
  Draw();
}

UiHit UiSystem::HitTest(Vec2 position) const {
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    const UiHit hit = (*it)->HitTest(position);
    if (hit.landed) return hit;
  }
  return {};
}

void UiSystem::PointerDown(int pointerId, Vec2 position) {
  const UiHit hit = HitTest(position);
  UiWidget* pressed = PressHandler(hit.widget);
  // A press that finds no selectable handler clears the focus.
  focus_.Select(pressed && pressed->Selectable() ? pressed : nullptr);
  router_.Down(pointerId, position, hit);
}

void UiSystem::PointerMove(int pointerId, Vec2 position) { router_.Move(pointerId, position); }

void UiSystem::PointerUp(int pointerId, Vec2 position) { router_.Up(pointerId, position, HitTest(position)); }

void UiSystem::PointerCancel(int pointerId) { router_.Cancel(pointerId); }

void UiSystem::Scroll(Vec2 position, Vec2 delta) {
  for (UiWidget* w = HitTest(position).widget; w; w = w->parent())
    if (w->WantsScroll()) return w->OnScroll(delta);
}

std::vector<UiWidget*> UiSystem::Selectable() const {
  std::vector<UiWidget*> out;
  for (const auto& canvas : canvases_) {
    CollectSelectable(canvas->root(), out);
    CollectSelectable(canvas->popups(), out);
  }
  return out;
}

void UiSystem::Key(UiKey key, KeyModifiers modifiers) {
  // The focused widget has first claim on a key: one that uses Left keeps it from moving the
  // focus.
  if (UiWidget* focused = focus_.focused(); focused && focused->OnKey(key, modifiers)) return;
  switch (key) {
    case UiKey::Tab:
    case UiKey::Left:
    case UiKey::Right:
    case UiKey::Up:
    case UiKey::Down:
      focus_.Navigate(key, modifiers.shift, Selectable());
      break;
    case UiKey::Cancel:
      focus_.Select(nullptr);
      break;
    default:
      break;
  }
}

void UiSystem::TextInput(std::string_view text) {
  if (UiWidget* focused = focus_.focused(); focused && focused->WantsTextInput()) focused->OnTextInput(text);
}

bool UiSystem::WantsTextInput() const { return focus_.focused() && focus_.focused()->WantsTextInput(); }

void UiSystem::Forget(UiWidget& widget) {
  router_.Forget(widget);
  focus_.Forget(widget);
}

}  // namespace brimhold
