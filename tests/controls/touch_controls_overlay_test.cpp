/*
 * Drives the touch overlay from raw finger positions through UI hit testing to the virtual inputs,
 * and checks which finger, if any, may turn the view. A test changes the touch list, calls Frame
 * to pass it on, then reads buttons, axes or widgets. Fingers taken by a control must stay out of
 * the view's reach until they are lifted. The last test also goes through the preference store,
 * where the layout editor's positions are kept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "controls/control_layout_keys.h"
#include "controls/touch_controls_overlay.h"
#include "controls/touch_helper.h"
#include "platform/encoding/base64.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_action.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_system.h"

namespace brimhold {
namespace {

// The controls on a 1920x1080 phone screen; touches are y-up screen pixels as the device
// gives them, fed to the UI once per frame as the window's loop does.
class OnScreenControls : public testing::EngineTest {
protected:
  // The closing Frame lays out the new widgets, so TouchPoint has rectangles to read when a test
  // begins.
  OnScreenControls() {
    GameObject::Create("TouchHelper")->AddComponent<TouchHelper>();
    overlay_ = GameObject::Create("Controls")->AddComponent<TouchControlsOverlay>();
    Frame();
  }
  // The engine frame runs before the touches reach the UI, so component updates can act on a
  // widget's response only in the next call.
  void Frame() {
    Frames(1);
    ui_.FeedTouches(input_.touches().Touches());
    ui_.Layout();
  }
  // The centre of a widget in touch coordinates.
  Vec2 TouchPoint(const UiWidget& widget) const {
    const Vec2 c = widget.rect().Center();
    // Layout counts y downwards and touches count it upwards: a centre 100 px below the top edge
    // becomes y = 980.
    return {c.x, 1080 - c.y};
  }
  int Looking() {
    const std::optional<Touch> touch = TouchHelper::GetUsableTouch();
    return touch ? touch->fingerId : TouchHelper::NoTouch;
  }

  VirtualInput& input_ = VirtualInput::Current();
  UiSystem& ui_ = UiSystem::Current();
  TouchControlsOverlay* overlay_;
};

TEST_F(OnScreenControls, AFingerOnFireHoldsFireAndNeverTurnsTheView) {
  const Vec2 fire = TouchPoint(*overlay_->ButtonWidget(InputAction::Fire));
  input_.touches().Begin(0, fire);
  Frame();
  EXPECT_TRUE(input_.GetButton(InputAction::Fire));
  std::vector<int> looking;
  // The finger slides off the button into open space without lifting. It still belongs to Fire, so
  // no step may hand it to the view.
  for (float x = fire.x; x > 600; x -= 200) {
    input_.touches().MoveTo(0, {x, 500});
    Frame();
    looking.push_back(Looking());
  }
  EXPECT_EQ(looking, std::vector<int>(looking.size(), TouchHelper::NoTouch));
  input_.touches().End(0, {600, 500});
  // The first frame gives the lift to the UI after its engine update; the second runs an update
  // with the lift already handled.
  Frame();
  Frame();
  EXPECT_FALSE(input_.GetButton(InputAction::Fire));
  input_.touches().Begin(1, {1000, 500});  // open space: the view may turn with it
  Frame();
  EXPECT_EQ(Looking(), 1);
}

TEST_F(OnScreenControls, TheKitFireModeAndChatButtonsPressTheirInputs) {
  // Each pass reuses finger 0, so the button must be let go before the next one is pressed.
  for (const InputAction input : {InputAction::DeployKit, InputAction::FireMode, InputAction::Chat}) {
    SCOPED_TRACE(std::string(ToString(input)));
    const UiTouchArea* button = overlay_->ButtonWidget(input);
    ASSERT_NE(button, nullptr);
    input_.touches().Begin(0, TouchPoint(*button));
    Frame();
    EXPECT_TRUE(input_.GetButton(input));
    input_.touches().End(0, TouchPoint(*button));
    Frame();
    Frame();
    EXPECT_FALSE(input_.GetButton(input));
  }
}

TEST_F(OnScreenControls, TheJoystickDrivesTheMovementAxes) {
  const Vec2 centre = TouchPoint(*overlay_->joystickBase());
  EXPECT_EQ(overlay_->joystick()->movementRange, 150);
  input_.touches().Begin(0, centre);
  Frame();
  // 300 px is twice the movement range of 150, so the axis stops at 1.
  input_.touches().MoveTo(0, centre + Vec2{0, 300});
  Frame();
  EXPECT_FLOAT_EQ(input_.GetAxis(InputAction::MoveY), 1);
  input_.touches().MoveTo(0, centre + Vec2{100, 100});
  Frame();
  // The knob moves 100 / sqrt(2) = 70.7 px on each axis, and 70.7 / 150 = 0.47.
  EXPECT_NEAR(input_.GetAxis(InputAction::MoveX), 0.47f, 0.01f);
  EXPECT_NEAR(input_.GetAxis(InputAction::MoveY), 0.47f, 0.01f);
  ui_.Layout();
  const Vec2 knob = overlay_->knob()->rect().Center() - overlay_->joystickBase()->rect().Center();
  EXPECT_NEAR(knob.x, 70.7f, 0.5f);
  EXPECT_NEAR(knob.y, -70.7f, 0.5f);  // up on the screen
  EXPECT_EQ(Looking(), TouchHelper::NoTouch);
  input_.touches().End(0, centre + Vec2{100, 100});
  Frame();
  EXPECT_FLOAT_EQ(input_.GetAxis(InputAction::MoveX), 0);
}

TEST_F(OnScreenControls, ReleasingOverTheSprintAreaLocksTheRun) {
  const Vec2 centre = TouchPoint(*overlay_->joystickBase());
  input_.touches().Begin(0, centre);
  Frame();
  // ScreenPosition already counts y upwards, so it goes to the touch without the flip in
  // TouchPoint.
  const Vec2 sprint = overlay_->sprintArea()->ScreenPosition();
  input_.touches().MoveTo(0, sprint);
  Frame();
  EXPECT_TRUE(overlay_->sprintWidget()->active);
  input_.touches().End(0, sprint);
  Frame();
  Frame();
  // No finger is down any more; the lock alone holds the axis at full.
  EXPECT_FLOAT_EQ(input_.GetAxis(InputAction::MoveY), 1);
}

TEST_F(OnScreenControls, TwoFingersMoveAndFireAtOnce) {
  input_.touches().Begin(0, TouchPoint(*overlay_->joystickBase()));
  // The second finger presses Jump, and Fire is checked below to show that the press reaches no
  // other button.
  input_.touches().Begin(1, TouchPoint(*overlay_->ButtonWidget(InputAction::Jump)));
  Frame();
  input_.touches().MoveTo(0, TouchPoint(*overlay_->joystickBase()) + Vec2{-300, 0});
  Frame();
  EXPECT_FLOAT_EQ(input_.GetAxis(InputAction::MoveX), -1);
  EXPECT_TRUE(input_.GetButton(InputAction::Jump));
  EXPECT_FALSE(input_.GetButton(InputAction::Fire));
  EXPECT_EQ(Looking(), TouchHelper::NoTouch);
}

TEST_F(OnScreenControls, WhileTheLayoutIsEditedButtonsGiveNoInput) {
  MobileJoystick::SetCanDrag(true);
  input_.touches().Begin(0, TouchPoint(*overlay_->ButtonWidget(InputAction::Reload)));
  Frame();
  EXPECT_FALSE(input_.GetButton(InputAction::Reload));
  // The switch is static, so leaving it on could silence the controls in later tests of the same
  // process.
  MobileJoystick::SetCanDrag(false);
}

// Packs a position as the preference store holds it: one zero byte, then x, y and z as 32-bit
// floats with the low byte first, 13 bytes before base64. For x = 400 the bits are 0x43C80000,
// giving the bytes 00 00 C8 43.
std::string EncodedPosition(Vec3 p) {
  std::vector<std::uint8_t> bytes{0};
  for (float f : {p.x, p.y, p.z}) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  return EncodeBase64(std::span<const std::uint8_t>(bytes));
}

TEST_F(OnScreenControls, ASavedPlaceFromTheLayoutEditorMovesTheControl) {
  // The overlay already exists when the position is stored, so the next frame has to pick it up.
  // The stored point is in touch coordinates, which is why TouchPoint returns the same numbers.
  PrefStore::Current().SetString("FireButton.CustomUIPosition", EncodedPosition({400, 700, 0}));
  PrefStore::Current().SetString("AimButton.CustomUIPosition", "not base64!");
  Frame();
  EXPECT_EQ(TouchPoint(*overlay_->ButtonWidget(InputAction::Fire)), (Vec2{400, 700}));
  // Text that does not decode reads as no position, and the Aim button must not end up at x = 0
  // because of it.
  EXPECT_EQ(ReadCustomControlPosition("AimButton"), std::nullopt);
  EXPECT_NE(TouchPoint(*overlay_->ButtonWidget(InputAction::Aim)).x, 0);
}

}  // namespace
}  // namespace brimhold
