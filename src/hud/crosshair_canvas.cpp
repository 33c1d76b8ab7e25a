/*
 * Builds the crosshair, hit marker and damage arrow once in Awake and publishes them as plain
 * pointers for other code to drive. After that this component only switches the Canvas group on
 * and off, following the queue and round-phase events. Awake has to run first, because the
 * listeners and Start dereference Canvas.
 */
#include "hud/crosshair_canvas.h"

#include "hud/hud_widgets.h"
#include "match/event_handler.h"
#include "match/scene_instance.h"
#include "platform/net/net_room.h"
#include "platform/net/net_streams.h"

namespace brimhold {
namespace {

constexpr float kArmLength = 26, kArmWidth = 5, kArmGap = 14;

UiImage& Arm(UiWidget& parent, const char* name, Vec2 size, Vec2 offset) {
  auto& arm = parent.Add<UiImage>(name, Color{1, 1, 1, 1});
  arm.layout = RectLayout::Pinned({0.5f, 0.5f}, size, offset);
  arm.layout.pivot = {0.5f, 0.5f};
  arm.touchTarget = false;
  return arm;
}

}  // namespace

CrosshairCanvas* CrosshairCanvas::Instance() { return SceneInstance<CrosshairCanvas>::Get(); }

void CrosshairCanvas::Awake() {
  SceneInstance<CrosshairCanvas>::Set(this);
  UiCanvas& canvas = canvas_.Create("CrosshairCanvas", SortOrder);
  Canvas = &Group(canvas.root(), "CrosshairRoot", RectLayout::Stretch());
  root = &Group(*Canvas, "Crosshair", RectLayout::Pinned({0.5f, 0.5f}, {1, 1}));
  // An offset is measured to the arm's centre, so half the length is added to the gap: the top arm
  // sits at -14 - 26 / 2 = -27 and covers 14 to 40 units above the middle, negative y being up.
  top = &Arm(*root, "top", {kArmWidth, kArmLength}, {0, -kArmGap - kArmLength / 2});
  bottom = &Arm(*root, "bottom", {kArmWidth, kArmLength}, {0, kArmGap + kArmLength / 2});
  left = &Arm(*root, "left", {kArmLength, kArmWidth}, {-kArmGap - kArmLength / 2, 0});
  right = &Arm(*root, "right", {kArmLength, kArmWidth}, {kArmGap + kArmLength / 2, 0});
  hitMarker = &Group(*Canvas, "hitMarker", RectLayout::Pinned({0.5f, 0.5f}, {44, 44}));
  auto& cross = hitMarker->Add<UiImage>("HitCross", Color{0, 0, 0, 0});
  cross.layout = RectLayout::Stretch();
  cross.icon = UiIcon::Cross;
  cross.iconColor = {1, 0.9f, 0.9f, 1};
  cross.touchTarget = false;
  hitMarker->alpha = 0;
  damageIndicator = &Group(*Canvas, "damageIndicator", RectLayout::Pinned({0.5f, 0.5f}, {360, 360}));
  damageArrow = &damageIndicator->Add<UiImage>("DamageArrow", Color{0, 0, 0, 0});
  // The arrow sits 170 above the centre of its group, so turning the group carries the arrow round
  // the middle of the screen.
  damageArrow->layout = RectLayout::Pinned({0.5f, 0.5f}, {70, 70}, {0, -170});
  damageArrow->icon = UiIcon::ArrowUp;
  damageArrow->iconColor = {0.95f, 0.1f, 0.05f, 1};
  damageArrow->touchTarget = false;
  damageIndicator->alpha = 0;
}

void CrosshairCanvas::OnEnable() {
  queueListener_ = EventHandler::OnQueueActivation().Add([this] { Canvas->active = true; });
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) {
    if (state == RoundState::Countdown) Canvas->active = false;
  });
}

void CrosshairCanvas::Start() {
  // The queue may already be running when the scene loads, so its state is read here and not left
  // to the listener alone.
  Canvas->active = NetRoom::Current().InRoom() && NetStreams::Current().IsMessageQueueRunning();
}

void CrosshairCanvas::OnDisable() {
  queueListener_.Reset();
  phaseListener_.Reset();
}

}  // namespace brimhold
