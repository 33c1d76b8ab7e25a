/*
 * Tests the input layer that merges several sources into named buttons and axes, the device feed
 * that drives it through bindings, and touch tracking. Presses and touches are reported between
 * frames; the next frame turns them into edges and phases that last for that frame. Held buttons
 * and most axes can be read without stepping a frame. Touch tests follow one finger id through its
 * phases.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/engine_fixture.h"
#include "platform/input/virtual_input.h"
#include "platform/input_device/device_feed.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// What a reader sees of one button in a frame.
struct ButtonView {
  // See and the expected values fill these by position, so the order down, held, up must not
  // change.
  bool down, held, up;
  bool operator==(const ButtonView&) const = default;
};

class VirtualInputTest : public testing::EngineTest {
protected:
  ButtonView See(std::string_view name) const {
    return {input_.GetButtonDown(name), input_.GetButton(name), input_.GetButtonUp(name)};
  }
  // The button as seen in each of the next `count` frames.
  std::vector<ButtonView> Watch(std::string_view name, int count) {
    std::vector<ButtonView> seen;
    for (int i = 0; i < count; ++i) {
      // The frame is stepped before looking, so events sent before the call show up in the first
      // entry.
      Frames(1);
      seen.push_back(See(name));
    }
    return seen;
  }
  VirtualInput& input_ = VirtualInput::Current();
};

TEST_F(VirtualInputTest, PressAndReleaseAreSeenForOneWholeFrame) {
  input_.PressButton("Jump");
  EXPECT_EQ(Watch("Jump", 2), (std::vector<ButtonView>{{true, true, false}, {false, true, false}}));
  input_.ReleaseButton("Jump");
  EXPECT_EQ(Watch("Jump", 2), (std::vector<ButtonView>{{false, false, true}, {false, false, false}}));
}

TEST_F(VirtualInputTest, ATapWithinOneFrameStillPressesAndReleases) {
  input_.PressButton("Jump");
  input_.ReleaseButton("Jump");
  // Down and up appear together in one frame while held is already false, so a quick tap is not
  // lost to code that polls once per frame.
  EXPECT_EQ(Watch("Jump", 2), (std::vector<ButtonView>{{true, false, true}, {false, false, false}}));
}

TEST_F(VirtualInputTest, AButtonIsHeldWhileAnySourceHoldsIt) {
  input_.PressButton("Fire1", InputSource::Screen);
  input_.PressButton("Fire1", InputSource::Keyboard);
  input_.ReleaseButton("Fire1", InputSource::Screen);
  // The keyboard still holds the button after the screen lets go, so there is no up edge yet.
  EXPECT_EQ(Watch("Fire1", 1), (std::vector<ButtonView>{{true, true, false}}));
  input_.ReleaseButton("Fire1", InputSource::Code);  // never held by code: nothing happens
  input_.ReleaseButton("Fire1", InputSource::Keyboard);
  EXPECT_EQ(Watch("Fire1", 1), (std::vector<ButtonView>{{false, false, true}}));
}

TEST_F(VirtualInputTest, AxesReadTheStrongestSourceAndTheControllerOnlyWhenUsed) {
  input_.SetAxis("Vertical", 0.4f, InputSource::Screen);
  input_.SetAxis("Vertical", -0.6f, InputSource::Keyboard);
  // Strength is the distance from zero: -0.6 beats 0.4 and keeps its sign.
  EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), -0.6f);
  input_.SetAxis("Vertical", 1, InputSource::Controller);
  input_.PressButton("Jump", InputSource::Controller);
  // Controller input has no effect on reads while the controller is not in use, even at full
  // strength. That is why the axis and the button are sent again after the switch.
  EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), -0.6f);
  EXPECT_FALSE(input_.GetButton("Jump"));
  input_.SetUsingController(true);
  input_.SetAxis("Vertical", 1, InputSource::Controller);
  input_.PressButton("Jump", InputSource::Controller);
  EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), 1);
  EXPECT_TRUE(input_.GetButton("Jump"));
  input_.SetUsingController(false);
  // Leaving controller mode drops its share at once: the axis falls back to the keyboard's -0.6,
  // and Jump, held by the controller alone, reads as released.
  EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), -0.6f);
  EXPECT_FALSE(input_.GetButton("Jump"));
  EXPECT_FLOAT_EQ(input_.GetAxis("Unknown"), 0);
}

TEST_F(VirtualInputTest, VirtualAxisNamesAreClaimedOnce) {
  LogCapture log;
  EXPECT_TRUE(input_.RegisterVirtualAxis("Horizontal"));
  EXPECT_FALSE(input_.RegisterVirtualAxis("Horizontal"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Horizontal"));
  input_.SetAxis("Horizontal", 0.5f, InputSource::Screen);
  input_.RemoveVirtualAxis("Horizontal");
  EXPECT_FALSE(input_.IsVirtualAxisRegistered("Horizontal"));
  // Removing the axis also discards the 0.5 set on it, and the name can then be claimed again.
  EXPECT_FLOAT_EQ(input_.GetAxis("Horizontal"), 0);
  EXPECT_TRUE(input_.RegisterVirtualAxis("Horizontal"));
}

TEST_F(VirtualInputTest, NonFiniteAxisValuesAreRefused) {
  LogCapture log;
  input_.SetAxis("Horizontal", 0.25f);
  input_.SetAxis("Horizontal", std::numeric_limits<float>::quiet_NaN());
  // The rejected value leaves the earlier 0.25 in place and costs one warning.
  EXPECT_FLOAT_EQ(input_.GetAxis("Horizontal"), 0.25f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(VirtualInputTest, KeysMouseAndControllerFeedTheirBindings) {
  InputBindings bindings;
  // Both keys drive one axis with opposite signs, and the values of the keys held are added: W
  // alone gives 1, W and S give 0, S alone gives -1.
  bindings.keyAxes = {{Key::W, InputAction::MoveY, 1}, {Key::S, InputAction::MoveY, -1}};
  bindings.keyButtons = {{Key::Space, InputAction::Jump}};
  bindings.mouseButtons = {{MouseButton::Left, InputAction::Fire}};
  bindings.mouseScale = 0.5f;
  bindings.controllerAxes = {{ControllerAxis::LeftY, InputAction::MoveY, -1}};
  DeviceFeed feed(input_, bindings);

  feed.KeyDown(Key::W);
  // If the repeat were counted, pressing S would bring the axis down to 1 instead of 0.
  feed.KeyDown(Key::W);  // a repeat
  EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), 1);
  feed.KeyDown(Key::S);
  EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), 0);
  feed.KeyUp(Key::W);
  EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), -1);
  feed.KeyUp(Key::S);

  feed.KeyDown(Key::Space);
  feed.MouseButtonDown(MouseButton::Left);
  feed.MouseMotion({4, -2});
  feed.MouseMotion({2, 0});
  Frames(1);
  EXPECT_TRUE(input_.GetButtonDown("Jump"));
  EXPECT_TRUE(input_.GetButton("Fire1"));
  // Motion adds up within a frame and is then scaled: (4 + 2) * 0.5 = 3 across and -2 * 0.5 = -1
  // down.
  EXPECT_FLOAT_EQ(input_.GetAxis("Mouse X"), 3);
  EXPECT_FLOAT_EQ(input_.GetAxis("Mouse Y"), -1);
  Frames(1);
  // Mouse axes hold one frame's motion, so they return to 0 when nothing moved.
  EXPECT_FLOAT_EQ(input_.GetAxis("Mouse X"), 0);

  input_.SetUsingController(true);
  feed.ControllerAxisMoved(ControllerAxis::LeftY, -0.8f);
  // The binding's factor of -1 flips the stick: -0.8 reads as 0.8. S was released earlier, so the
  // keyboard no longer competes.
  EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), 0.8f);
}

// The phases of one finger over the frames that follow each batch of events.
class TouchPhases : public testing::EngineTest {
protected:
  // Null means that the finger is no longer listed. The tests look it up again after stepping
  // frames instead of keeping the pointer.
  const Touch* Finger(int id) {
    for (const Touch& touch : touches_.Touches())
      if (touch.fingerId == id) return &touch;
    return nullptr;
  }
  TouchInput& touches_ = VirtualInput::Current().touches();
};

TEST_F(TouchPhases, FollowTheFingerFromDownToUp) {
  touches_.Begin(3, {10, 10});
  Frames(1);
  ASSERT_NE(Finger(3), nullptr);
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);
  touches_.MoveTo(3, {15, 12});
  Frames(1);
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Moved);
  // The delta is the movement since the previous frame: (15, 12) - (10, 10) = (5, 2).
  EXPECT_EQ(Finger(3)->deltaPosition, (Vec2{5, 2}));
  touches_.End(3, {15, 12});
  Frames(1);
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Ended);
  Frames(1);
  // An ended touch is listed for one frame and then dropped.
  EXPECT_EQ(Finger(3), nullptr);
}

TEST_F(TouchPhases, ATapShowsBeganBeforeEnded) {
  touches_.Begin(1, {0, 0});
  touches_.Begin(2, {5, 5});
  touches_.End(1, {0, 0});
  touches_.Cancel(2);
  Frames(1);
  ASSERT_EQ(touches_.touchCount(), 2);
  // Unlike a button tap, a touch that begins and ends between two frames is spread over two: Began
  // first, with Ended or Canceled held back for the next frame.
  EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
  EXPECT_EQ(Finger(2)->phase, TouchPhase::Canceled);
  Frames(1);
  EXPECT_EQ(touches_.touchCount(), 0);
}

}  // namespace
}  // namespace brimhold
