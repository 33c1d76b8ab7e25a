#pragma once

#include <string>
#include <vector>

#include "platform/input/input_action.h"

namespace brimhold {

// Device inputs as the platform's event pump reports them; the pump turns its own key and
// button codes into these.
enum class Key {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  Q,
  R,
  S,
  W,
  X,
  Z,
  Up,
  Down,
  Left,
  Right,
  Space,
  LeftControl,
  LeftShift,
  Tab,
  Escape,
  Return,
};
enum class MouseButton { Left, Right, Middle };
enum class ControllerButton {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  LeftStick,
  RightStick,
  Back,
  Start,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
};
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// Which device input writes which virtual axis or button. A key bound to an axis adds its
// value while held (opposite keys cancel); a controller axis writes its reading times the
// scale; mouse motion in pixels, times the scale, goes to the two mouse axes per frame.
struct InputBindings {
  struct KeyAxis {
    Key key;
    InputAction axis;
    float value;
  };
  struct KeyButton {
    Key key;
    InputAction button;
  };
  struct MouseButtonBinding {
    MouseButton mouseButton;
    InputAction button;
  };
  struct ControllerButtonBinding {
    ControllerButton controllerButton;
    InputAction button;
  };
  struct ControllerAxisBinding {
    ControllerAxis controllerAxis;
    InputAction axis;
    float scale;
  };

  std::vector<KeyAxis> keyAxes;
  std::vector<KeyButton> keyButtons;
  std::vector<MouseButtonBinding> mouseButtons;
  std::string mouseXAxis = "Mouse X";
  std::string mouseYAxis = "Mouse Y";
  float mouseScale = 0.1f;
  std::vector<ControllerButtonBinding> controllerButtons;
  std::vector<ControllerAxisBinding> controllerAxes;
};

}  // namespace brimhold
