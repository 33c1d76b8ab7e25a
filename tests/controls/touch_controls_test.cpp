/*
 * Tests the touch components without the UI system, by calling their pointer handlers directly,
 * and then the stored input switches and default bindings. The look tests follow one finger list:
 * blockers add and remove fingers to ignore, and TouchHelper picks the view's finger from the
 * rest. The joystick tests turn pointer positions into virtual axes, with a sprint area that can
 * lock the forward axis after release. The final group goes from preferences and device events to
 * the same virtual input.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "controls/default_bindings.h"
#include "controls/input_keys.h"
#include "controls/mobile_joystick.h"
#include "controls/sprint_joystick_area.h"
#include "controls/touch_blocker.h"
#include "controls/touch_helper.h"
#include "match/event_handler.h"
#include "platform/engine/engine_fixture.h"
#include "platform/input/virtual_input.h"
#include "platform/input_device/device_feed.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"

namespace brimhold {
namespace {

// A touch and its pointer event are separate here: Begin only lists the finger, and OnPointerDown
// on the blocker is what claims it for a control.
class TouchLook : public testing::EngineTest {
protected:
  TouchLook() {
    GameObject::Create("TouchHelper")->AddComponent<TouchHelper>();
    fireButton_ = GameObject::Create("Fire")->AddComponent<TouchBlocker>();
  }
  // The finger the view turns with this frame, or NoTouch.
  int Looking() {
    const std::optional<Touch> touch = TouchHelper::GetUsableTouch();
    return touch ? touch->fingerId : TouchHelper::NoTouch;
  }
  TouchInput& touches_ = VirtualInput::Current().touches();
  TouchBlocker* fireButton_;
};

TEST_F(TouchLook, AFingerThatStartsOnAControlNeverTurnsTheView) {
  touches_.Begin(0, {900, 100});
  fireButton_->OnPointerDown(0);
  std::vector<int> looking;
  // Six frames, with x going from 850 down to 350. The finger is far from where it started, but
  // the claim holds because it goes by finger id and not by position.
  for (float x = 850; x > 300; x -= 100) {
    Frames(1);
    looking.push_back(Looking());
    touches_.MoveTo(0, {x, 300});
  }
  EXPECT_EQ(looking, std::vector<int>(looking.size(), TouchHelper::NoTouch));
  // Finger 0 is still down and ignored, so the view has to take the second finger and not wait for
  // the first to lift.
  touches_.Begin(1, {500, 500});
  Frames(1);
  EXPECT_EQ(Looking(), 1);
}

TEST_F(TouchLook, TheLookingFingerKeepsPriorityUntilLifted) {
  touches_.Begin(1, {100, 100});
  Frames(1);
  EXPECT_EQ(Looking(), 1);
  touches_.Begin(2, {200, 200});
  Frames(1);
  EXPECT_EQ(Looking(), 1);
  touches_.End(1, {100, 100});
  Frames(2);
  EXPECT_EQ(Looking(), 2);
  // A finger id is reused after a lift, so neither a lower id nor an earlier place in the list may
  // take the view from the finger that holds it.
  touches_.Begin(1, {300, 300});  // listed before finger 2 now
  Frames(1);
  EXPECT_EQ(Looking(), 2);
  touches_.End(2, {200, 200});
  Frames(2);
  EXPECT_EQ(Looking(), 1);
  touches_.End(1, {300, 300});
  Frames(2);
  EXPECT_EQ(Looking(), TouchHelper::NoTouch);
  // The remembered finger is cleared as well; otherwise a new touch with the same id would inherit
  // its priority.
  EXPECT_EQ(TouchHelper::LookingFinger(), TouchHelper::NoTouch);
}

TEST_F(TouchLook, BlockersWarnAboutUnmatchedPointers) {
  LogCapture log;
  fireButton_->OnPointerDown(4);
  // The repeated press warns and adds nothing: one release then empties the list, and the second
  // release finds no entry and warns in turn.
  fireButton_->OnPointerDown(4);
  fireButton_->OnPointerUp(4);
  fireButton_->OnPointerUp(4);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Touch 4 is already in the list of active touches to ignore!"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Touch 4 is not in the list of active touches to ignore!"));
  EXPECT_TRUE(TouchHelper::Instance()->ActiveIgnoreTouches.empty());
}

TEST_F(TouchLook, FingerIdsAreListedInOneReusedList) {
  SmallList<Touch> list;
  list.Add({3, {}, {}, TouchPhase::Began});
  list.Add({5, {}, {}, TouchPhase::Moved});
  const std::vector<int>& first = TouchHelper::GetValuesFromTouches(list);
  EXPECT_EQ(first, (std::vector<int>{3, 5}));
  list.RemoveStart();
  const std::vector<int>& second = TouchHelper::GetValuesFromTouches(list);
  // Both calls return the same vector, refilled, so after the second call the first reference also
  // reads {5}. A caller that needs the ids for longer has to copy them.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second, (std::vector<int>{5}));
}

// A joystick resting at (200, 200) with a sprint area 300 px above it.
class Joystick : public testing::EngineTest {
protected:
  Joystick() {
    GameObject* area = GameObject::Create("SprintArea");
    area->transform().SetPosition({200, 500, 0});
    area->AddComponent<Image>();
    sprint_ = area->AddComponent<SprintJoystickArea>();
    sprint_->maxActiveDistance = 100;
    GameObject* knob = GameObject::Create("Joystick");
    knob->transform().SetPosition({200, 200, 0});
    joystick_ = knob->AddComponent<MobileJoystick>();
    joystick_->sprintArea = sprint_;
    // Positions and the link to the sprint area are set before this frame, so code that runs in it
    // sees the finished arrangement.
    Frames(1);
  }
  Vec2 Axes() const { return {input_.GetAxis(InputAction::MoveX), input_.GetAxis(InputAction::MoveY)}; }
  Vec3 KnobOffset() const { return joystick_->transform().position() - joystick_->startPos; }
  // Presses at the rest centre and moves, leaving the finger down. A test that needs the release
  // calls OnPointerUp itself.
  void Drag(Vec2 to) {
    joystick_->OnPointerDown(0, {200, 200});
    joystick_->OnDrag(0, to);
  }

  VirtualInput& input_ = VirtualInput::Current();
  SprintJoystickArea* sprint_;
  MobileJoystick* joystick_;
};

TEST_F(Joystick, DragNumbers) {
  Drag({200, 500});
  EXPECT_FLOAT_EQ(Axes().y, 1);
  EXPECT_FLOAT_EQ(Axes().x, 0);
  // The knob then sits 100 / sqrt(2) = 70.71 px off on each axis, and dividing by the range of 150
  // gives 0.4714.
  Drag({300.7f, 300.2f});  // truncated to (100, 100)
  EXPECT_NEAR(Axes().x, 0.4714f, 1e-4f);
  EXPECT_NEAR(Axes().y, 0.4714f, 1e-4f);
  EXPECT_NEAR(KnobOffset().x, 70.71f, 0.01f);
  EXPECT_NEAR(KnobOffset().y, 70.71f, 0.01f);
  Drag({-400, 200});
  EXPECT_FLOAT_EQ(Axes().x, -1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN position in a drag is dropped and the axis keeps its last value, while a release
  // recentres the stick whatever its position is.
  joystick_->OnDrag(0, {nan, 0});
  EXPECT_FLOAT_EQ(Axes().x, -1);
  joystick_->OnPointerUp(0, {nan, nan});
  EXPECT_EQ(Axes(), (Vec2{0, 0}));
}

TEST_F(Joystick, ReleaseOverTheSprintAreaLocksElsewhereRecentres) {
  EXPECT_FALSE(sprint_->graphic->visible);
  // This point is about 22 px from the area, and the drag of 280 px is longer than the 275 needed
  // from the rest centre.
  Drag({210, 480});
  EXPECT_TRUE(sprint_->graphic->visible);
  EXPECT_EQ(sprint_->graphic->color, sprint_->activeColor);
  joystick_->OnPointerUp(0, {210, 480});
  EXPECT_FLOAT_EQ(Axes().y, 1);
  // The release was 10 px to the right, but the lock runs straight ahead.
  EXPECT_NEAR(Axes().x, 0, 1e-6f);

  // About 247 px from the area: its graphic stays on screen during the drag, in the inactive look,
  // and the release locks nothing.
  Drag({260, 260});
  EXPECT_EQ(sprint_->graphic->color, sprint_->inactiveColor);
  EXPECT_EQ(sprint_->graphic->scale, sprint_->inactiveScale);
  joystick_->OnPointerUp(0, {260, 260});
  EXPECT_EQ(Axes(), (Vec2{0, 0}));
  EXPECT_FALSE(sprint_->graphic->visible);
}

TEST_F(Joystick, TheSprintAreaNeedsTheDragToReachTowardsIt) {
  // The area is at (200, 500), 100 px wide: active when the pointer is within 100 px of it
  // and the drag is longer than the start's distance to the area less 25 px.
  struct Case {
    Vec2 start, pointer;
    bool active;
  } cases[] = {
      {{200, 200}, {200, 480}, true},   // a long drag from the rest centre
      {{200, 200}, {200, 390}, false},  // too far from the area
      {{200, 450}, {200, 460}, false},  // near the area, but a 10 px drag from 50 px away
      {{200, 450}, {200, 480}, true},   // a 30 px drag from 50 px away
  };
  // The drag has to be longer than 300 - 25 = 275 px from (200, 200), but only 50 - 25 = 25 px
  // from (200, 450).
  for (const Case& c : cases) {
    EXPECT_EQ(sprint_->TryActivateSprintArea(c.start, c.pointer), c.active) << c.start.y << " to " << c.pointer.y;
    EXPECT_EQ(sprint_->graphic->color, c.active ? sprint_->activeColor : sprint_->inactiveColor);
  }
}

TEST_F(Joystick, AtTheEndOfAPauseTheSprintLockIsReleased) {
  joystick_->ToggleSprint(true);
  EXPECT_FLOAT_EQ(Axes().y, 1);
  EventHandler::OnPauseToggleEvent(true);
  // Starting the pause leaves the lock alone; only the event that ends it lets the axes go.
  EXPECT_FLOAT_EQ(Axes().y, 1);
  EventHandler::OnPauseToggleEvent(false);
  EXPECT_EQ(Axes(), (Vec2{0, 0}));
}

TEST_F(Joystick, WhileTheLayoutIsEditedThereIsNoInput) {
  MobileJoystick::SetCanDrag(true);
  Drag({200, 500});
  // Both ways to move the axes are tried, since the lock could otherwise get past the editing
  // switch.
  joystick_->ToggleSprint(true);
  EXPECT_EQ(Axes(), (Vec2{0, 0}));
  MobileJoystick::SetCanDrag(false);
  Drag({200, 500});
  EXPECT_FLOAT_EQ(Axes().y, 1);
}

TEST_F(Joystick, DisablingFreesTheAxesAndOnlyUsedAxesAreWritten) {
  joystick_->gameObject().SetActive(false);
  EXPECT_FALSE(input_.IsVirtualAxisRegistered(InputAction::MoveX));
  // The pause listener goes with the axes, so a pause event no longer reaches the disabled
  // joystick.
  EXPECT_TRUE(EventHandler::OnPauseToggle().Empty());
  joystick_->axesToUse = MobileJoystick::AxisOption::OnlyVertical;
  // The axes were made for the earlier option, so they are created again after axesToUse changes.
  joystick_->CreateVirtualAxes();
  joystick_->gameObject().SetActive(true);
  EXPECT_FALSE(input_.IsVirtualAxisRegistered(InputAction::MoveX));
  EXPECT_TRUE(input_.IsVirtualAxisRegistered(InputAction::MoveY));
  Drag({300, 300});
  // With MoveX unused the sideways part of the drag does not count: y gets the full 100 / 150 =
  // 0.667, not the diagonal's 0.4714.
  EXPECT_EQ(Axes(), (Vec2{0, 100.0f / 150}));
}

class InputSwitches : public testing::EngineTest {};

TEST_F(InputSwitches, StoredValuesApplyOnFirstUseAndChangesAreKept) {
  // Stored before anything asks for the switch, because the first use reads the preference.
  PrefStore::Current().SetInt("controller", 1);
  EXPECT_TRUE(InputKeys::UsingController());
  EXPECT_TRUE(VirtualInput::Current().UsingController());
  InputKeys::SetUsingController(false);
  EXPECT_FALSE(VirtualInput::Current().UsingController());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PrefStore::Current().GetInt("controller", -1), 0);

  EXPECT_FALSE(InputKeys::UsingGyro());
  InputKeys::SetUsingGyro(true);
  EXPECT_TRUE(VirtualInput::Current().gyro().enabled);
  EXPECT_EQ(PrefStore::Current().GetInt("gyro", -1), 1);
}

TEST_F(InputSwitches, DefaultBindingsReachTheGameInputs) {
  VirtualInput& input = VirtualInput::Current();
  DeviceFeed feed(input, DefaultDeviceBindings());
  feed.KeyDown(Key::Space);
  feed.KeyDown(Key::A);
  feed.MouseButtonDown(MouseButton::Right);
  Frames(1);
  EXPECT_TRUE(input.GetButtonDown(InputAction::Jump));
  EXPECT_FLOAT_EQ(input.GetAxis(InputAction::MoveX), -1);
  EXPECT_TRUE(input.GetButton(InputAction::Aim));
  InputKeys::SetUsingController(true);
  feed.ControllerAxisMoved(ControllerAxis::LeftY, -1);  // stick pushed up
  // The default binding flips the stick's sign, and the axis changes at once, with no frame in
  // between.
  EXPECT_FLOAT_EQ(input.GetAxis(InputAction::MoveY), 1);
}

}  // namespace
}  // namespace brimhold
