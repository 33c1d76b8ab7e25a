/*
 * Builds the touch canvas and keeps its widgets, the joystick and sprint-area components and the
 * virtual buttons in step. Awake creates the canvas, then the joystick and button widgets, and
 * Place gives them their positions; Update repeats Place on each frame. Touches arrive through the
 * callbacks set in BuildJoystick and BuildButtons, which tell the shared TouchBlocker first and
 * then drive the joystick or a virtual button. Widgets use y down while the components use screen
 * pixels with y up, so positions cross through ToScreen. The entries of buttons_ and
 * ButtonPlaces() must keep the same order, because Place pairs them by index.
 */
#include "controls/touch_controls_overlay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/control_layout_keys.h"
#include "match/event_handler.h"
#include "platform/context/client_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/ui_system.h"
#include "util/settings.h"
#include "util/translation_hook.h"
#include "weapons/gun.h"

namespace brimhold {
namespace {

// Authored places in reference units (1920x1080, y down) from a screen corner.
struct ControlPlace {
  // Also the key of the saved position, so a renamed control no longer finds the place a player
  // saved for it.
  const char* name;
  std::optional<InputAction> input;  // none for the joystick and the sprint area
  UiIcon icon;
  Vec2 anchor;
  // From the anchor to the control's centre: the joystick's {300, -290} at the bottom left puts it
  // 300 units in from the left edge and 290 above the bottom.
  Vec2 offset;
  float size;
};

constexpr Vec2 BottomLeft{0, 1}, BottomRight{1, 1};
const ControlPlace JoystickPlace{"Joystick", {}, UiIcon::None, BottomLeft, {300, -290}, 300};
const ControlPlace SprintPlace{"SprintArea", {}, UiIcon::ArrowUp, BottomLeft, {300, -640}, 130};

const std::vector<ControlPlace>& ButtonPlaces() {
  // Each entry needs an input, since BuildButtons dereferences it.
  static const std::vector<ControlPlace> places{
      {"FireButton", InputAction::Fire, UiIcon::Crosshair, BottomRight, {-270, -300}, 230},
      {"AimButton", InputAction::Aim, UiIcon::Scope, BottomRight, {-540, -200}, 150},
      {"JumpButton", InputAction::Jump, UiIcon::ArrowUp, BottomRight, {-130, -560}, 150},
      {"CrouchButton", InputAction::Crouch, UiIcon::ArrowDown, BottomRight, {-330, -600}, 130},
      {"ReloadButton", InputAction::Reload, UiIcon::Reload, BottomRight, {-540, -420}, 130},
      {"SwitchButton", InputAction::SwitchWeapon, UiIcon::Swap, BottomRight, {-130, -780}, 130},
      {"KitButton", InputAction::DeployKit, UiIcon::Plus, BottomRight, {-330, -800}, 110},
      {"FireModeButton", InputAction::FireMode, UiIcon::Ring, BottomRight, {-740, -200}, 110},
      {"ChatButton", InputAction::Chat, UiIcon::Minus, BottomLeft, {130, -860}, 110},
  };
  return places;
}

void ApplyPlace(UiWidget& widget, const ControlPlace& place, float sizeScale) {
  const float side = place.size * sizeScale;
  widget.layout = RectLayout::Pinned(place.anchor, {side, side}, place.offset);
  widget.layout.pivot = {0.5f, 0.5f};
}

// A saved place overrides the authored one: the centre in screen pixels, y up.
void ApplySavedPlace(UiWidget& widget, const ControlPlace& place, const UiCanvas& canvas, float sizeScale) {
  ApplyPlace(widget, place, sizeScale);
  const std::optional<Vec3> saved = ReadCustomControlPosition(place.name);
  const float scale = canvas.scaleFactor();
  if (!saved || scale <= 0) return;
  widget.layout.anchorMin = widget.layout.anchorMax = {0, 0};
  // Pixels from the bottom become units from the top: on a 2160-pixel-high screen at scale 2, a
  // saved (400, 300) gives an offset of (200, 930).
  widget.layout.offset = Vec2{saved->x, canvas.screen().y - saved->y} / scale;
}

// The joystick's knob, drawn where the joystick's object is (screen pixels, y up) at
// every layout, so it follows the finger in the same frame.
class JoystickKnob : public UiImage {
public:
  JoystickKnob(Handle<MobileJoystick> stick, float size)
      : UiImage("Knob", {1, 1, 1, 0.55f}), stick_(stick), size_(size) {
    rounding = 1000;
    touchTarget = false;
  }

protected:
  // Works in pixels: the rect starts at its top-left corner, so half a side is taken off the
  // flipped centre.
  void OnLayout(float scale) override {
    MobileJoystick* stick = stick_.Get();
    if (!stick || !canvas()) return;
    const Vec3 at = stick->transform().position();
    const float side = size_ * scale;
    SetRect({at.x - side / 2, canvas()->screen().y - at.y - side / 2, side, side});
  }

private:
  Handle<MobileJoystick> stick_;
  float size_;
};

// A text on a button, letting its touches through to the button.
UiText& ButtonLabel(UiWidget& button, const char* name, const RectLayout& layout) {
  auto& label = button.Add<UiText>(name);
  label.layout = layout;
  label.layout.pivot = {0.5f, 0};
  // A stretched label is centred on its button; a pinned one hangs from its anchor by the middle
  // of its top edge.
  if (layout.anchorMin.x != layout.anchorMax.x) label.layout.pivot = {0.5f, 0.5f};
  label.settings.size = 26;
  label.settings.anchor = TextAnchor::MiddleCenter;
  label.richText = false;
  label.blocksTouches = false;
  return label;
}

UiImage& Disc(UiWidget& parent, const char* name, Color color) {
  auto& disc = parent.Add<UiImage>(name, color);
  disc.rounding = 1000;
  return disc;
}

}  // namespace

void TouchControlsOverlay::SetControlsScale(float scale) {
  controlsScale_ = std::clamp(scale, MinControlsScale, MaxControlsScale);
  Place();
}

// The held weapon's name under the switch button and a gun's fire mode on its button,
// whenever a weapon is drawn or its mode cycles.
void TouchControlsOverlay::ShowWeapon(const Weapon& weapon) {
  weaponLabel_->SetText(weapon.WeaponName());
  const auto* gun = dynamic_cast<const Gun*>(&weapon);
  fireModeLabel_->SetText(gun ? utility::Translate(ToString(gun->GunType())) : std::string());
}

void TouchControlsOverlay::Awake() {
  drawListener_ = EventHandler::OnWeaponDraw().Add([this](Weapon& weapon) { ShowWeapon(weapon); });
  statsListener_ = EventHandler::OnWeaponStatsUpdate().Add([this](Weapon& weapon) { ShowWeapon(weapon); });
  controlsScale_ = std::clamp(utility::Settings::GetControlsScale(), MinControlsScale, MaxControlsScale);
  UiSystem& ui = UiSystem::Current();
  canvas_ = &ui.AddCanvas("ControlsCanvas", SortOrder);
  canvas_->scaler.matchWidthOrHeight = 1;  // phones differ in width; controls keep their size
  controls_ = &canvas_->root().Add<UiWidget>("MobileControls");
  controls_->layout = RectLayout::Stretch();
  BuildJoystick(*controls_);
  BuildButtons(*controls_);
  canvas_->Layout();
  Place();
}

void TouchControlsOverlay::BuildJoystick(UiWidget& controls) {
  auto& sprintWidget = Disc(controls, SprintPlace.name, {0.5f, 0.5f, 0.5f, 0.6f});
  sprintWidget.icon = SprintPlace.icon;
  // The sprint area is reached by a drag that began on the joystick's base, so its disc takes no
  // touches of its own.
  sprintWidget.touchTarget = false;
  sprintWidget_ = &sprintWidget;

  GameObject* areaObject = GameObject::Create(SprintPlace.name, &transform());
  // The area falls back to the Image on its own object, so that goes on first. SyncWidgets later
  // copies its look to the disc.
  areaObject->AddComponent<Image>();
  sprintArea_ = areaObject->AddComponent<SprintJoystickArea>();

  GameObject* stickObject = GameObject::Create(JoystickPlace.name, &transform());
  MobileJoystick* stick = stickObject->AddComponent<MobileJoystick>();
  stick->sprintArea = sprintArea_;
  joystick_ = stick;
  blocker_ = stickObject->AddComponent<TouchBlocker>();

  auto& base = controls.Add<UiTouchArea>(JoystickPlace.name, Color{1, 1, 1, 0.12f});
  base.rounding = 1000;
  base.outlineColor = {1, 1, 1, 0.35f};
  base.outlineWidth = 4;
  base_ = &base;
  knob_ = &base.Add<JoystickKnob>(joystick_, JoystickPlace.size * 0.45f);

  // The blocker hears of each finger, even a second one on the base, but only the first steers the
  // joystick until it lifts.
  base.onDown = [this](const PointerEvent& e) {
    if (TouchBlocker* blocker = blocker_.Get()) blocker->OnPointerDown(e.pointerId);
    if (joystickFinger_ != NoFinger) return;
    joystickFinger_ = e.pointerId;
    if (MobileJoystick* j = joystick_.Get()) j->OnPointerDown(e.pointerId, ToScreen(e.position));
  };
  base.onDrag = [this](const PointerEvent& e) {
    if (e.pointerId != joystickFinger_) return;
    if (MobileJoystick* j = joystick_.Get()) j->OnDrag(e.pointerId, ToScreen(e.position));
  };
  base.onUp = [this](const PointerEvent& e) {
    if (TouchBlocker* blocker = blocker_.Get()) blocker->OnPointerUp(e.pointerId);
    if (e.pointerId != joystickFinger_) return;
    // Cleared so that the next Place may move the joystick again and another finger may take it.
    joystickFinger_ = NoFinger;
    if (MobileJoystick* j = joystick_.Get()) j->OnPointerUp(e.pointerId, ToScreen(e.position));
  };
}

void TouchControlsOverlay::BuildButtons(UiWidget& controls) {
  for (const ControlPlace& place : ButtonPlaces()) {
    auto& widget = controls.Add<UiTouchArea>(place.name, Color{1, 1, 1, 0.16f});
    widget.rounding = 1000;
    widget.outlineColor = {1, 1, 1, 0.4f};
    widget.outlineWidth = 3;
    widget.icon = place.icon;
    widget.iconScale = 0.6f;
    widget.iconColor = {1, 1, 1, 0.9f};
    buttons_.push_back({place.name, *place.input, &widget, {}});
  }
  // These dereference ButtonWidget's result, so the table must keep its fire-mode and switch
  // entries.
  fireModeLabel_ = &ButtonLabel(*ButtonWidget(InputAction::FireMode), "FireModeLabel", RectLayout::Stretch());
  weaponLabel_ = &ButtonLabel(*ButtonWidget(InputAction::SwitchWeapon), "CurrentWeaponLabel",
                              RectLayout::Pinned({0.5f, 1}, {240, 40}, {0, 40}));
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    UiTouchArea& widget = *buttons_[i].widget;
    // Captures the index rather than a pointer into buttons_. Several fingers share one press:
    // with fingers 1 and 2 down, lifting 1 leaves the button held and lifting 2 releases it.
    widget.onDown = [this, i](const PointerEvent& e) {
      if (TouchBlocker* blocker = blocker_.Get()) blocker->OnPointerDown(e.pointerId);
      // In the layout editor the touch still reaches the blocker, but it presses nothing.
      if (MobileJoystick::canDrag()) return;
      Button& button = buttons_[i];
      if (button.fingers.empty()) VirtualInput::Current().PressButton(button.input, InputSource::Screen);
      button.fingers.push_back(e.pointerId);
    };
    widget.onUp = [this, i](const PointerEvent& e) {
      if (TouchBlocker* blocker = blocker_.Get()) blocker->OnPointerUp(e.pointerId);
      Button& button = buttons_[i];
      // A finger that came down in the layout editor was not listed, so its lift finds the list
      // empty and sends no release.
      const bool held = !button.fingers.empty();
      std::erase(button.fingers, e.pointerId);
      if (held && button.fingers.empty()) VirtualInput::Current().ReleaseButton(button.input, InputSource::Screen);
    };
  }
}

UiTouchArea* TouchControlsOverlay::ButtonWidget(InputAction input) const {
  for (const Button& button : buttons_)
    if (button.input == input) return button.widget;
  return nullptr;
}

Vec2 TouchControlsOverlay::ToScreen(Vec2 ui) const { return {ui.x, canvas_->screen().y - ui.y}; }

void TouchControlsOverlay::Place() {
  if (!canvas_) return;
  ApplySavedPlace(*base_, JoystickPlace, *canvas_, controlsScale_);
  ApplySavedPlace(*sprintWidget_, SprintPlace, *canvas_, controlsScale_);
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    ApplySavedPlace(*buttons_[i].widget, ButtonPlaces()[i], *canvas_, controlsScale_);
  canvas_->Layout();
  if (SprintJoystickArea* area = sprintArea_.Get()) {
    const Vec2 centre = ToScreen(sprintWidget_->rect().Center());
    area->transform().SetPosition({centre.x, centre.y, 0});
    // ApplyPlace has just reset the disc to its plain size, so the highlight's enlargement does
    // not widen the reach: 130 pixels across gives 65.
    area->maxActiveDistance = sprintWidget_->rect().width / 2;
  }
  MobileJoystick* stick = joystick_.Get();
  if (stick && joystickFinger_ == NoFinger) {
    const Vec2 centre = ToScreen(base_->rect().Center());
    // At least 1, as the knob's offset is divided by the range.
    stick->movementRange = std::max(1, static_cast<int>(std::lround(base_->rect().width / 2)));
    // Taken before startPos changes, so a knob locked for sprinting keeps its deflection: a knob
    // 150 above the old centre ends up 150 above the new one.
    const Vec3 knobOffset = stick->transform().position() - stick->startPos;
    stick->transform().SetPosition({centre.x + knobOffset.x, centre.y + knobOffset.y, 0});
    stick->startPos = {centre.x, centre.y, 0};
  }
  SyncWidgets();
}

void TouchControlsOverlay::SyncWidgets() {
  if (SprintJoystickArea* area = sprintArea_.Get()) {
    const Image* image = area->graphic.Get();
    sprintWidget_->active = image && image->visible;
    if (image) {
      sprintWidget_->color = image->color;
      sprintWidget_->color.a *= 0.6f;
      // A highlighted area at image scale 1.1 and controls scale 1 is drawn 143 units wide.
      sprintWidget_->layout.size = Vec2{SprintPlace.size, SprintPlace.size} * (image->scale.x * controlsScale_);
    }
  }
}

void TouchControlsOverlay::Update() {
  if (canvas_) Place();
}

// Once the canvas is gone, no lift would reach the buttons, so those still held are let go here.
void TouchControlsOverlay::OnDestroy() {
  for (Button& button : buttons_)
    if (!button.fingers.empty()) VirtualInput::Current().ReleaseButton(button.input, InputSource::Screen);
  // The UI may have gone first when the whole client is torn down.
  if (UiSystem* ui = ClientContext::Current().Find<UiSystem>(); ui && canvas_) ui->RemoveCanvas(*canvas_);
  canvas_ = nullptr;
}

}  // namespace brimhold
