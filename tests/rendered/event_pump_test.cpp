/*
 * Pushes hand-made SDL events into SDL's queue, lets EventPump turn them into axes, buttons and
 * touches, and reads those back from the current VirtualInput. The bindings are fixed in the
 * fixture, so the expected values follow from its scales. Window-level requests, fullscreen and
 * quit, are read from the pump itself.
 */
#include <SDL.h>

#include "controls/input_keys.h"
#include "platform/engine/engine_fixture.h"
#include "platform/input_device/event_pump.h"

namespace brimhold {
namespace {

// Events as SDL delivers them, pushed into its queue and read back by the pump.
class EventPumpTest : public testing::EngineTest {
protected:
  // W and left shift both feed MoveY, and their shares of 0.65 and 0.35 add up to a full 1. MoveX
  // and Jump can each be reached from the keyboard and from the controller.
  static InputBindings Bindings() {
    InputBindings b;
    b.keyAxes = {{Key::W, InputAction::MoveY, 0.65f},
                 {Key::LeftShift, InputAction::MoveY, 0.35f},
                 {Key::A, InputAction::MoveX, -1}};
    b.keyButtons = {{Key::Space, InputAction::Jump}};
    b.mouseButtons = {{MouseButton::Left, InputAction::Fire}};
    b.mouseScale = 0.5f;
    b.controllerAxes = {{ControllerAxis::LeftX, InputAction::MoveX, 1}};
    b.controllerButtons = {{ControllerButton::South, InputAction::Jump}};
    return b;
  }

  // Shares its name with the Key in Key::W, which still works inside this class because lookup
  // before :: ignores functions. The same holds for MouseButton below.
  void Key(Uint32 type, SDL_Scancode code, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // The events must be pumped before the frame runs; the tests then see the presses, releases and
  // touch phases of that frame.
  void Pump(EventPump& pump) {
    pump.Pump();
    Frames(1);
  }

  VirtualInput& input_ = VirtualInput::Current();
};

TEST_F(EventPumpTest, KeysAndMouseWriteTheBoundInputs) {
  EventPump pump(input_, Bindings(), false);
  Key(SDL_KEYDOWN, SDL_SCANCODE_W);
  Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // Mouse movement is multiplied by the scale of 0.5 and y is turned over: 10 becomes 5, and -4
  // becomes 2.
  motion.motion.xrel = 10;
  motion.motion.yrel = -4;  // up on the screen
  SDL_PushEvent(&motion);
  Pump(pump);
  EXPECT_FLOAT_EQ(input_.GetAxis(InputAction::MoveY), 0.65f);
  EXPECT_TRUE(input_.GetButtonDown(InputAction::Jump));
  EXPECT_TRUE(input_.GetButton(InputAction::Fire));
  EXPECT_FLOAT_EQ(input_.GetAxis("Mouse X"), 5);
  EXPECT_FLOAT_EQ(input_.GetAxis("Mouse Y"), 2);

  Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);  // sprint: all the way forward
  Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
  Pump(pump);
  // W hasn't been released, so 0.65 + 0.35 gives 1.
  EXPECT_FLOAT_EQ(input_.GetAxis(InputAction::MoveY), 1);
  EXPECT_TRUE(input_.GetButtonUp(InputAction::Jump));
  // Movement counts for one frame only; without a new motion event the axis falls back to 0.
  EXPECT_FLOAT_EQ(input_.GetAxis("Mouse X"), 0);
  EXPECT_FALSE(pump.QuitRequested());
}

TEST_F(EventPumpTest, FingersBecomeTouchesWithSmallIdsAndPhases) {
  EventPump pump(input_, Bindings(), false);
  pump.SetScreenSize(200, 100);
  Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 990, 0.1f, 0.9f);
  Pump(pump);
  auto touches = input_.touches().Touches();
  ASSERT_EQ(touches.size(), 2u);
  // On a 200 by 100 screen, 0.5 across is 100, and 0.25 from the top is 75 from the bottom. SDL's
  // ids 77 and 990 become 0 and 1 in order of arrival.
  EXPECT_EQ(touches[0], (Touch{0, {100, 75}, {}, TouchPhase::Began}));  // y up
  EXPECT_EQ(touches[1].fingerId, 1);
  EXPECT_EQ(touches[1].phase, TouchPhase::Began);

  Finger(SDL_FINGERMOTION, 990, 0.2f, 0.9f);
  Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
  Pump(pump);
  touches = input_.touches().Touches();
  // A lifted finger stays listed for this frame with the phase Ended. The other moved from 0.1 to
  // 0.2 of 200, a delta of 20.
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(touches[1].deltaPosition.x, 20);

  // A new finger takes the lowest free id.
  Finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f);
  Pump(pump);
  touches = input_.touches().Touches();
  // These are the new finger and 990, which is still down; the ended touch is gone and has freed
  // id 0.
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].fingerId, 0);
  EXPECT_EQ(touches[0].phase, TouchPhase::Began);
}

TEST_F(EventPumpTest, ControllerAxesAndButtonsCountWhileTheControllerIsOn) {
  input_.SetUsingController(true);
  EventPump pump(input_, Bindings(), false);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The largest value a stick axis can report, which must map to exactly 1.
  axis.caxis.value = 32767;
  SDL_PushEvent(&axis);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_PushEvent(&button);
  Pump(pump);
  EXPECT_FLOAT_EQ(input_.GetAxis(InputAction::MoveX), 1);
  EXPECT_TRUE(input_.GetButtonDown(InputAction::Jump));

  // About 0.046 of the full range, reported as 0 and not as a small drift.
  axis.caxis.value = 1500;  // inside the dead zone
  SDL_PushEvent(&axis);
  Pump(pump);
  EXPECT_FLOAT_EQ(input_.GetAxis(InputAction::MoveX), 0);
}

TEST_F(EventPumpTest, WithTouchTheMouseIsFingerZeroAndFiresNothing) {
  // The last argument makes the mouse act as a finger: y 40 from the top of 100 becomes 60, and
  // the bound Fire button stays up.
  EventPump pump(input_, Bindings(), true);
  pump.SetScreenSize(200, 100);
  MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40);
  Pump(pump);
  ASSERT_EQ(input_.touches().Touches().size(), 1u);
  EXPECT_EQ(input_.touches().Touches()[0], (Touch{0, {30, 60}, {}, TouchPhase::Began}));
  EXPECT_FALSE(input_.GetButton(InputAction::Fire));
  MouseButton(SDL_MOUSEBUTTONUP, 35, 40);
  Pump(pump);
  EXPECT_EQ(input_.touches().Touches()[0].phase, TouchPhase::Ended);
}

TEST_F(EventPumpTest, F11AndAltReturnToggleFullscreenOnceAndQuitIsSeen) {
  EventPump pump(input_, Bindings(), false);
  Key(SDL_KEYDOWN, SDL_SCANCODE_F11);
  // No frame is needed here, because the pump holds these requests itself. Taking the toggle
  // clears it, so the second call returns false.
  pump.Pump();
  EXPECT_TRUE(pump.TakeFullscreenToggle());
  EXPECT_FALSE(pump.TakeFullscreenToggle());
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  pump.Pump();
  EXPECT_TRUE(pump.TakeFullscreenToggle());
  EXPECT_TRUE(pump.QuitRequested());
}

}  // namespace
}  // namespace brimhold
