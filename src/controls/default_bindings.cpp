/*
 * Builds the layout that is used when the bindings file cannot be read or has an error. Several
 * devices feed the same virtual inputs, so one action can be reached from the keyboard, the mouse
 * and the controller.
 */
#include "controls/default_bindings.h"

namespace brimhold {

InputBindings DefaultDeviceBindings() {
  InputBindings b;
  // Two opposite keys share an axis with the values 1 and -1, and the arrow keys double W, A, S
  // and D.
  b.keyAxes = {{Key::W, InputAction::MoveY, 1},  {Key::Up, InputAction::MoveY, 1},
               {Key::S, InputAction::MoveY, -1}, {Key::Down, InputAction::MoveY, -1},
               {Key::D, InputAction::MoveX, 1},  {Key::Right, InputAction::MoveX, 1},
               {Key::A, InputAction::MoveX, -1}, {Key::Left, InputAction::MoveX, -1}};
  b.keyButtons = {{Key::Space, InputAction::Jump},         {Key::C, InputAction::Crouch},
                  {Key::LeftControl, InputAction::Crouch}, {Key::R, InputAction::Reload},
                  {Key::Q, InputAction::SwitchWeapon},     {Key::B, InputAction::FireMode},
                  {Key::G, InputAction::DeployKit},        {Key::Escape, InputAction::Pause},
                  {Key::Tab, InputAction::Scoreboard},     {Key::Return, InputAction::Chat}};
  b.mouseButtons = {{MouseButton::Left, InputAction::Fire}, {MouseButton::Right, InputAction::Aim}};
  // Scoreboard and Chat have no controller button, and Fire and Aim sit on the shoulders, with the
  // triggers left unbound.
  b.controllerButtons = {
      {ControllerButton::South, InputAction::Jump},         {ControllerButton::East, InputAction::Crouch},
      {ControllerButton::West, InputAction::Reload},        {ControllerButton::North, InputAction::SwitchWeapon},
      {ControllerButton::RightShoulder, InputAction::Fire}, {ControllerButton::LeftShoulder, InputAction::Aim},
      {ControllerButton::DPadUp, InputAction::FireMode},    {ControllerButton::Back, InputAction::DeployKit},
      {ControllerButton::Start, InputAction::Pause}};
  // Controller sticks read y downwards; the game's axes read up as positive.
  b.controllerAxes = {{ControllerAxis::LeftX, InputAction::MoveX, 1},
                      {ControllerAxis::LeftY, InputAction::MoveY, -1},
                      {ControllerAxis::RightX, InputAction::LookX, 1},
                      {ControllerAxis::RightY, InputAction::LookY, -1}};
  // mouseScale is not set here and keeps the value InputBindings starts with.
  return b;
}

}  // namespace brimhold
