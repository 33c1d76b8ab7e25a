/*
 * Drains SDL's event queue and routes each event to the UI, the touch list or the DeviceFeed that
 * writes the game's virtual input. The UI gets the first claim: a left press on a widget keeps
 * that button and the mouse motion from the game until release, and key presses stay with a field
 * that takes text. Depending on a constructor flag, the mouse acts as a mouse or as finger 0.
 * Positions are converted to drawable pixels, y down for the UI and y up for touches, so the
 * screen size has to be set before touches make sense.
 */
#include "platform/input_device/event_pump.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/ui/ui_system.h"

namespace brimhold {
namespace {

// Fraction of full deflection; StickValue applies it after scaling, to triggers as well as sticks.
constexpr float kStickDeadZone = 0.15f;

// Scancodes name physical key places, so W, A, S and D keep their position on other keyboard
// layouts. A key without a Key value gives nothing and is not passed to the game.
std::optional<Key> KeyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_B:
      return Key::B;
    case SDL_SCANCODE_C:
      return Key::C;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_E:
      return Key::E;
    case SDL_SCANCODE_F:
      return Key::F;
    case SDL_SCANCODE_G:
      return Key::G;
    case SDL_SCANCODE_Q:
      return Key::Q;
    case SDL_SCANCODE_R:
      return Key::R;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_X:
      return Key::X;
    case SDL_SCANCODE_Z:
      return Key::Z;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    default:
      return std::nullopt;
  }
}

std::optional<MouseButton> MouseButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// Buttons outside this list give nothing, and Controller then ignores the event.
std::optional<ControllerButton> ControllerButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return ControllerButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return ControllerButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return ControllerButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return ControllerButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return ControllerButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return ControllerButton::RightStick;
    case SDL_CONTROLLER_BUTTON_BACK:
      return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return ControllerButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return ControllerButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return ControllerButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return ControllerButton::DPadRight;
    default:
      return std::nullopt;
  }
}

std::optional<ControllerAxis> ControllerAxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return ControllerAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return ControllerAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return ControllerAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return ControllerAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return ControllerAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return ControllerAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

// Takes the whole keysym because A counts only together with Ctrl. Some keys, such as the arrows,
// Tab and Escape, are also in KeyOf, so one press can reach both the UI and the game when no field
// takes text.
std::optional<UiKey> UiKeyOf(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_LEFT:
      return UiKey::Left;
    case SDL_SCANCODE_RIGHT:
      return UiKey::Right;
    case SDL_SCANCODE_UP:
      return UiKey::Up;
    case SDL_SCANCODE_DOWN:
      return UiKey::Down;
    case SDL_SCANCODE_TAB:
      return UiKey::Tab;
    case SDL_SCANCODE_RETURN:
    // Keypad Enter submits in the UI but has no Key, so the game does not see it.
    case SDL_SCANCODE_KP_ENTER:
      return UiKey::Submit;
    case SDL_SCANCODE_ESCAPE:
      return UiKey::Cancel;
    case SDL_SCANCODE_BACKSPACE:
      return UiKey::Backspace;
    case SDL_SCANCODE_DELETE:
      return UiKey::Delete;
    case SDL_SCANCODE_HOME:
      return UiKey::Home;
    case SDL_SCANCODE_END:
      return UiKey::End;
    case SDL_SCANCODE_A:
      if (key.mod & KMOD_CTRL) return UiKey::SelectAll;
      // A plain A is no command; its letter reaches a field through the text input event.
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Mouse positions come in window points; the UI and the touches work in drawable pixels.
float PixelsPerPoint(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return 1;
  int points = 0, pixels = 0;
  SDL_GetWindowSize(window, &points, nullptr);
  SDL_GL_GetDrawableSize(window, &pixels, nullptr);
  // A window 1280 points wide with 2560 pixels gives 2, so x = 100 becomes 200. A missing window
  // or a zero size falls back to 1, which also avoids dividing by zero.
  return points > 0 && pixels > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

Vec2 MousePixels(Uint32 windowId, Sint32 x, Sint32 y) {
  const float scale = PixelsPerPoint(windowId);
  return {static_cast<float>(x) * scale, static_cast<float>(y) * scale};
}

float StickValue(Sint16 raw) {
  // The raw range is lopsided, so each sign has its own divisor: -32768 gives exactly -1 and 32767
  // exactly 1. Values past the dead zone are not rescaled: 3277 (about 0.1) reads 0, while 6554
  // reads about 0.2.
  const float value = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
  return value > -kStickDeadZone && value < kStickDeadZone ? 0 : value;
}

}  // namespace

// State and handlers behind EventPump. The handlers run from Pump, one event at a time, and share
// the mouse position, the UI capture flag and the finger table.
struct EventPump::Impl {
  Impl(VirtualInput& in, InputBindings bindings, bool asFinger)
      : input(in), feed(in, std::move(bindings)), mouseAsFinger(asFinger) {}

  VirtualInput& input;
  DeviceFeed feed;
  bool mouseAsFinger;
  // Pairs each Begin of the mouse finger with one End.
  bool mouseFingerDown = false;
  // Set from a left press that landed on a widget until its release, even if the pointer leaves
  // the widget meanwhile.
  bool mouseOnUi = false;
  bool fullscreenToggle = false;
  UiSystem* ui = nullptr;
  Vec2 mouse;  // the mouse's last position, pixels y down
  // Drawable size in pixels, needed to scale SDL's finger coordinates and to flip y; 1 by 1 until
  // SetScreenSize is called.
  float width = 1, height = 1;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger to the touch id the game sees
  // Opened pads, owned here and closed by EventPump's destructor.
  std::vector<SDL_GameController*> controllers;

  int FingerIdOf(SDL_FingerID finger) {
    if (const auto found = fingers.find(finger); found != fingers.end()) return found->second;
    // The lowest id no finger on the screen has, as phones number them.
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
    // With ids 0 and 1 down, lifting 0 frees it: the next finger gets 0 while the other keeps 1.
    fingers[finger] = id;
    return id;
  }

  // SDL counts from the top; the touches from the bottom, as phones do.
  Vec2 TouchPixels(Vec2 yDown) const { return {yDown.x, height - yDown.y}; }
  // SDL gives fingers as fractions of the window: (0.5, 0.2) on 1000 by 500 is (500, 100) y down,
  // thus (500, 400) for the touches.
  Vec2 FingerPixels(const SDL_TouchFingerEvent& e) const { return TouchPixels({e.x * width, e.y * height}); }

  void Finger(const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse pretending: the mouse events have it
    TouchInput& touches = input.touches();
    if (e.type == SDL_FINGERDOWN) {
      touches.Begin(FingerIdOf(f.fingerId), FingerPixels(f));
    } else if (e.type == SDL_FINGERMOTION) {
      touches.MoveTo(FingerIdOf(f.fingerId), FingerPixels(f));
    } else {
      touches.End(FingerIdOf(f.fingerId), FingerPixels(f));
      // Comes after End, which still needs the finger's id; from here on that id can be given to a
      // new finger.
      fingers.erase(f.fingerId);
    }
  }

  void Mouse(const SDL_Event& e) {
    // In this mode neither the UI's pointer calls nor the feed's mouse bindings are used.
    if (mouseAsFinger) return MouseFinger(e);
    if (e.type == SDL_MOUSEMOTION) {
      mouse = MousePixels(e.motion.windowID, e.motion.x, e.motion.y);
      if (ui) ui->PointerMove(MousePointer, mouse);
      // Dragging a widget must not also move the game's mouse axes. SDL's y grows downwards, so it
      // is negated to make moving up positive.
      if (!mouseOnUi) feed.MouseMotion({static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)});
      return;
    }
    mouse = MousePixels(e.button.windowID, e.button.x, e.button.y);
    // Only the left button can be taken by the UI; the others go to the game even over a widget.
    if (e.button.button == SDL_BUTTON_LEFT && UiMouseButton(e.type == SDL_MOUSEBUTTONDOWN)) return;
    if (const auto button = MouseButtonOf(e.button.button))
      e.type == SDL_MOUSEBUTTONDOWN ? feed.MouseButtonDown(*button) : feed.MouseButtonUp(*button);
  }

  // True when the UI takes the left button: a press on a widget, and its release.
  bool UiMouseButton(bool down) {
    if (!ui) return false;
    if (down && !mouseOnUi && ui->HitTest(mouse).landed) {
      mouseOnUi = true;
      ui->PointerDown(MousePointer, mouse);
      return true;
    }
    // A button pressed off the widgets and released over one is left to the game, which would
    // otherwise keep it held.
    if (down || !mouseOnUi) return false;
    mouseOnUi = false;
    ui->PointerUp(MousePointer, mouse);
    return true;
  }

  // The left button is finger 0.
  void MouseFinger(const SDL_Event& e) {
    TouchInput& touches = input.touches();
    if (e.type == SDL_MOUSEMOTION) {
      // Hovering is ignored, as a finger that is not down has no position.
      if (mouseFingerDown) touches.MoveTo(0, TouchPixels(MousePixels(e.motion.windowID, e.motion.x, e.motion.y)));
      return;
    }
    if (e.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = TouchPixels(MousePixels(e.button.windowID, e.button.x, e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN && !mouseFingerDown) touches.Begin(0, at);
    if (e.type == SDL_MOUSEBUTTONUP && mouseFingerDown) touches.End(0, at);
    // Assigned last, since both checks above need the state from before this event.
    mouseFingerDown = e.type == SDL_MOUSEBUTTONDOWN;
  }

  void Wheel(const SDL_MouseWheelEvent& e) {
    // Wheel events made from touches are skipped.
    if (!ui || e.which == SDL_TOUCH_MOUSEID) return;
    // SDL reports flipped scrolling with both signs reversed; this turns it back, so y = -1
    // becomes 1.
    const float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    ui->Scroll(mouse, {static_cast<float>(e.x) * flip, static_cast<float>(e.y) * flip});
  }

  void Text(const SDL_TextInputEvent& e) {
    if (ui) ui->TextInput(e.text);
  }

  // Text input (and a phone's on-screen keyboard) is on while a UI field takes text.
  void FollowTextInput() {
    const bool wanted = ui && ui->WantsTextInput();
    // SDL is called only when the wanted state changes, although this runs on every Pump.
    if (wanted == static_cast<bool>(SDL_IsTextInputActive())) return;
    wanted ? SDL_StartTextInput() : SDL_StopTextInput();
  }

  void Keyboard(const SDL_Event& e) {
    const SDL_Scancode code = e.key.keysym.scancode;
    const bool altReturn = code == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT);
    // Repeats are excluded so that holding the key toggles once. Returning here keeps Alt+Return
    // from also submitting in the UI or pressing Return in the game.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && (code == SDL_SCANCODE_F11 || altReturn)) {
      fullscreenToggle = true;
      return;
    }
    // While a field takes text, typing is not playing; releases still reach the game. The
    // key that ends the typing (Return sending a chat line) is the field's too.
    const bool typing = ui && ui->WantsTextInput();
    // The typing flag is read before this call, because the key may close the field; read
    // afterwards, the same Return would count as a game press. Repeats do reach the UI, while
    // DeviceFeed drops them for the game.
    if (e.type == SDL_KEYDOWN && ui)
      if (const auto key = UiKeyOf(e.key.keysym)) ui->Key(*key, {(e.key.keysym.mod & KMOD_SHIFT) != 0});
    if (const auto key = KeyOf(code)) {
      // Releases pass even while typing, so a W held when the field opened does not stay held. A
      // release whose press was withheld is ignored by DeviceFeed.
      if (e.type == SDL_KEYUP)
        feed.KeyUp(*key);
      else if (!typing)
        feed.KeyDown(*key);
    }
  }

  void Controller(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
      // A pad has to be opened before SDL sends its axis and button events. For this event type
      // the value is a device index, which is what the open call takes.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) controllers.push_back(pad);
    } else if (e.type == SDL_CONTROLLERAXISMOTION) {
      if (const auto axis = ControllerAxisOf(e.caxis.axis)) feed.ControllerAxisMoved(*axis, StickValue(e.caxis.value));
    } else if (const auto button = ControllerButtonOf(e.cbutton.button)) {
      e.type == SDL_CONTROLLERBUTTONDOWN ? feed.ControllerButtonDown(*button) : feed.ControllerButtonUp(*button);
    }
  }
};

EventPump::EventPump(VirtualInput& input, InputBindings bindings, bool mouseAsFinger)
    : impl_(std::make_unique<Impl>(input, std::move(bindings), mouseAsFinger)) {
  // SDL counts subsystem starts, so this pairs with the quit in the destructor.
  SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

EventPump::~EventPump() {
  // Pads are closed while the controller subsystem is still running.
  for (SDL_GameController* pad : impl_->controllers) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// Expects drawable pixels, the unit mouse positions are converted to, and must be called again
// when the size changes, or touches are scaled and flipped by the old one.
void EventPump::SetScreenSize(int width, int height) {
  impl_->width = static_cast<float>(width);
  impl_->height = static_cast<float>(height);
}

// The UI is not owned and must outlive its use here; nullptr detaches it and switches text input
// off at once.
void EventPump::AttachUi(UiSystem* ui) {
  impl_->ui = ui;
  impl_->FollowTextInput();
}

bool EventPump::MouseOnUi() const { return impl_->mouseOnUi; }

// Reading clears the request, so several presses between two calls count as one.
bool EventPump::TakeFullscreenToggle() {
  const bool toggle = impl_->fullscreenToggle;
  impl_->fullscreenToggle = false;
  return toggle;
}

void EventPump::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Stays set once raised; the rest of the queue is still handled.
        quit_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        impl_->Keyboard(e);
        break;
      case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches. They are dropped because the finger events
        // already carry them, and one tap would otherwise act twice.
        if (e.motion.which != SDL_TOUCH_MOUSEID) impl_->Mouse(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) impl_->Mouse(e);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        impl_->Finger(e);
        break;
      case SDL_MOUSEWHEEL:
        impl_->Wheel(e.wheel);
        break;
      case SDL_TEXTINPUT:
        impl_->Text(e.text);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERAXISMOTION:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        impl_->Controller(e);
        break;
      default:
        break;
    }
  }
  // Done after the whole queue, so text input matches the field state the last event left behind.
  impl_->FollowTextInput();
}

}  // namespace brimhold
