#include "hud/scope_overlay.h"

#include "hud/hud_widgets.h"
#include "platform/engine/game_object.h"
#include "weapons/sniper_scope.h"

namespace brimhold {

void ScopeOverlay::Build(UiWidget& parent, Transform& owner) {
  holder_ = GameObject::Create(SniperScope::CanvasName, &owner);
  auto& overlay = Group(parent, SniperScope::OverlayName, RectLayout::Stretch());
  // Dark all round a clear circle, the circle's edge and two thin lines across it.
  auto& lens = overlay.Add<UiImage>("Lens", Color{0, 0, 0, 0});
  lens.layout = RectLayout::Pinned({0.5f, 0.5f}, {2800, 2800});
  lens.rounding = 1400;
  lens.outlineColor = {0, 0, 0, 1};
  lens.outlineWidth = 1840;  // a stroke centred on the edge: clear within 480
  lens.touchTarget = false;
  for (Vec2 size : {Vec2{920, 3}, Vec2{3, 920}}) {
    auto& line = overlay.Add<UiImage>("Line", Color{0, 0, 0, 0.9f});
    line.layout = RectLayout::Pinned({0.5f, 0.5f}, size);
    line.touchTarget = false;
  }
  overlay.active = false;
  overlay_ = &overlay;
}

void ScopeOverlay::Update() {
  const GameObject* holder = holder_.Get();
  bool aimed = false;
  if (holder)
    for (const Transform* child : holder->transform().children())
      aimed = aimed || (child->gameObject().name == SniperScope::OverlayName && child->gameObject().activeSelf());
  if (overlay_) overlay_->active = aimed;
}

}  // namespace brimhold
