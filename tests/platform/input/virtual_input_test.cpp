/*
 * Exercises virtual buttons, axes, device bindings and touches as game code would read them. Tests
 * write events into the shared VirtualInput, either directly or through a DeviceFeed, and read the
 * result back through its getters. Axis values and held buttons can be read straight after a
 * write, while press edges, release edges and touch phases are checked after stepping a frame with
 * Frames. The order of events and frame steps is therefore part of what is tested: moving a Frames
 * call changes the expected values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/engine_fixture.h"
#include "platform/input/device_feed.h"
#include "platform/input/virtual_input.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// What a reader sees of one button in a frame.
struct ButtonView {
  bool down, held, up;
  bool operator==(const ButtonView&) const = default;
};

class VirtualInputTest : public testing::EngineTest {
protected:
  // The values are in the order down, held, up, so {true, false, true} in an expectation means
  // pressed and released with nothing held now.
  ButtonView See(std::string_view name) const {
    return {input.GetButtonDown(name), input.GetButton(name), input.GetButtonUp(name)};
  }
  // The button as seen in each of the next `count` frames.
  std::vector<ButtonView> Watch(std::string_view name, int count) {
    // The frame is stepped before the look, so the first entry shows the frame right after the
    // events, and a second Watch carries on where the first stopped.
    std::vector<ButtonView> seen;
    for (int i = 0; i < count; ++i) {
      Frames(1);
      seen.push_back(See(name));
    }
    return seen;
  }
  // Base classes are constructed before members, so whatever the engine fixture sets up in its
  // constructor is in place when this reference is bound.
  VirtualInput& input = VirtualInput::Current();
};

TEST_F(VirtualInputTest, PressAndReleaseAreSeenForOneWholeFrame) {
  input.PressButton("Jump");
  // The press edge lasts one frame; from the second frame on the button is merely held.
  EXPECT_EQ(Watch("Jump", 2), (std::vector<ButtonView>{{true, true, false}, {false, true, false}}));
  input.ReleaseButton("Jump");
  EXPECT_EQ(Watch("Jump", 2), (std::vector<ButtonView>{{false, false, true}, {false, false, false}}));
}

TEST_F(VirtualInputTest, ATapWithinOneFrameStillPressesAndReleases) {
  input.PressButton("Jump");
  input.ReleaseButton("Jump");
  // Both edges land in the same frame while held is already false, so code that polls just the
  // held state would miss such a tap.
  EXPECT_EQ(Watch("Jump", 2), (std::vector<ButtonView>{{true, false, true}, {false, false, false}}));
}

TEST_F(VirtualInputTest, AButtonIsHeldWhileAnySourceHoldsIt) {
  input.PressButton("Fire1", InputSource::Screen);
  input.PressButton("Fire1", InputSource::Keyboard);
  input.ReleaseButton("Fire1", InputSource::Screen);
  // The keyboard still holds the button after the screen lets go, so no release edge appears. Two
  // presses from different sources also give a single press edge.
  EXPECT_EQ(Watch("Fire1", 1), (std::vector<ButtonView>{{true, true, false}}));
  input.ReleaseButton("Fire1", InputSource::Code);  // never held by code: nothing happens
  input.ReleaseButton("Fire1", InputSource::Keyboard);
  EXPECT_EQ(Watch("Fire1", 1), (std::vector<ButtonView>{{false, false, true}}));
}

TEST_F(VirtualInputTest, AxesReadTheStrongestSourceAndTheControllerOnlyWhenUsed) {
  input.SetAxis("Vertical", 0.4f, InputSource::Screen);
  input.SetAxis("Vertical", -0.6f, InputSource::Keyboard);
  // Strongest means largest magnitude with the sign kept: 0.6 beats 0.4, so the result is -0.6 and
  // not the sum -0.2.
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.6f);
  input.SetAxis("Vertical", 1, InputSource::Controller);
  input.PressButton("Jump", InputSource::Controller);
  // The controller's 1 would be the strongest value, yet it does not count while the controller is
  // not in use.
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.6f);
  EXPECT_FALSE(input.GetButton("Jump"));
  // The axis and the button are sent again after the switch, so the test does not depend on what
  // became of the earlier controller input.
  input.SetUsingController(true);
  input.SetAxis("Vertical", 1, InputSource::Controller);
  input.PressButton("Jump", InputSource::Controller);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);
  EXPECT_TRUE(input.GetButton("Jump"));
  input.SetUsingController(false);
  // Switching off removes the controller's share at once, without a frame step, and the keyboard's
  // -0.6 shows through again.
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.6f);
  EXPECT_FALSE(input.GetButton("Jump"));
  EXPECT_FLOAT_EQ(input.GetAxis("Unknown"), 0);
}

TEST_F(VirtualInputTest, VirtualAxisNamesAreClaimedOnce) {
  LogCapture log;
  EXPECT_TRUE(input.RegisterVirtualAxis("Horizontal"));
  EXPECT_FALSE(input.RegisterVirtualAxis("Horizontal"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Horizontal"));
  input.SetAxis("Horizontal", 0.5f, InputSource::Screen);
  // Removal drops the value as well as the name: the 0.5 set above reads as 0 afterwards, and the
  // name can be claimed again.
  input.RemoveVirtualAxis("Horizontal");
  EXPECT_FALSE(input.IsVirtualAxisRegistered("Horizontal"));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);
  EXPECT_TRUE(input.RegisterVirtualAxis("Horizontal"));
}

TEST_F(VirtualInputTest, NonFiniteAxisValuesAreRefused) {
  LogCapture log;
  input.SetAxis("Horizontal", 0.25f);
  input.SetAxis("Horizontal", std::numeric_limits<float>::quiet_NaN());
  // The refused NaN leaves the last good value in place and costs one warning.
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.25f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(VirtualInputTest, KeysMouseAndControllerFeedTheirBindings) {
  InputBindings bindings;
  bindings.keyAxes = {{Key::W, "Vertical", 1}, {Key::S, "Vertical", -1}};
  bindings.keyButtons = {{Key::Space, "Jump"}};
  bindings.mouseButtons = {{MouseButton::Left, "Fire1"}};
  bindings.mouseScale = 0.5f;
  bindings.controllerAxes = {{ControllerAxis::LeftY, "Vertical", -1}};
  DeviceFeed feed(input, bindings);

  feed.KeyDown(Key::W);
  feed.KeyDown(Key::W);  // a repeat
  // The repeated key down must not add a second share, or the axis would read 2 here and a single
  // key up would not undo it.
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);
  feed.KeyDown(Key::S);
  // Keys bound to one axis add up: 1 from W and -1 from S cancel out. Letting W go then leaves
  // just the -1 from S.
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);
  feed.KeyUp(Key::W);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1);
  // This clears the keyboard's share. Left at -1 it would outweigh the controller's 0.8 checked at
  // the end.
  feed.KeyUp(Key::S);

  feed.KeyDown(Key::Space);
  feed.MouseButtonDown(MouseButton::Left);
  feed.MouseMotion({4, -2});
  // Motions within one frame are summed and then scaled: x is (4 + 2) * 0.5 = 3 and y is (-2 + 0)
  // * 0.5 = -1. The next frame has no motion, so the axis falls back to 0.
  feed.MouseMotion({2, 0});
  Frames(1);
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButton("Fire1"));
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -1);
  Frames(1);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0);

  input.SetUsingController(true);
  feed.ControllerAxisMoved(ControllerAxis::LeftY, -0.8f);
  // The binding's scale of -1 flips the stick: -0.8 * -1 = 0.8.
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.8f);
}

// The phases of one finger over the frames that follow each batch of events.
class TouchPhases : public testing::EngineTest {
protected:
  // Null means that no listed touch has this id, which is how the tests see that a finger is gone.
  const Touch* Finger(int id) {
    for (const Touch& touch : touches.Touches())
      if (touch.fingerId == id) return &touch;
    return nullptr;
  }
  TouchInput& touches = VirtualInput::Current().touches();
};

TEST_F(TouchPhases, FollowTheFingerFromDownToUp) {
  touches.Begin(3, {10, 10});
  Frames(1);
  // A fatal check, because the lines below dereference the pointer.
  ASSERT_NE(Finger(3), nullptr);
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);
  touches.MoveTo(3, {15, 12});
  Frames(1);
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Moved);
  // The delta is the move since the previous frame: (15 - 10, 12 - 10) = (5, 2).
  EXPECT_EQ(Finger(3)->deltaPosition, (Vec2{5, 2}));
  touches.End(3, {15, 12});
  Frames(1);
  // A lifted finger stays listed for one frame as Ended, so readers can react to it before it
  // disappears.
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(Finger(3), nullptr);
}

TEST_F(TouchPhases, ATapShowsBeganBeforeEnded) {
  touches.Begin(1, {0, 0});
  touches.Begin(2, {5, 5});
  touches.End(1, {0, 0});
  touches.Cancel(2);
  Frames(1);
  // Both fingers are already up or canceled here, but their end is held back one frame so that
  // Began is seen first.
  ASSERT_EQ(touches.touchCount(), 2);
  EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
  EXPECT_EQ(Finger(2)->phase, TouchPhase::Canceled);
  Frames(1);
  EXPECT_EQ(touches.touchCount(), 0);
}

}  // namespace
}  // namespace brimhold
