#include "controls/default_bindings.h"

#include <string>

#include "controls/input_keys.h"

namespace brimhold {

namespace {

std::string Name(std::string_view key) { return std::string(key); }

}  // namespace

InputBindings DefaultDeviceBindings() {
  InputBindings b;
  b.keyAxes = {{Key::W, Name(InputKeys::MoveYKey), 1},  {Key::Up, Name(InputKeys::MoveYKey), 1},
               {Key::S, Name(InputKeys::MoveYKey), -1}, {Key::Down, Name(InputKeys::MoveYKey), -1},
               {Key::D, Name(InputKeys::MoveXKey), 1},  {Key::Right, Name(InputKeys::MoveXKey), 1},
               {Key::A, Name(InputKeys::MoveXKey), -1}, {Key::Left, Name(InputKeys::MoveXKey), -1}};
  b.keyButtons = {{Key::Space, Name(InputKeys::JumpKey)},         {Key::C, Name(InputKeys::CrouchKey)},
                  {Key::LeftControl, Name(InputKeys::CrouchKey)}, {Key::R, Name(InputKeys::ReloadKey)},
                  {Key::Q, Name(InputKeys::SwitchWeaponKey)},     {Key::B, Name(InputKeys::FireModeKey)},
                  {Key::G, Name(InputKeys::DeployKitKey)},        {Key::Escape, Name(InputKeys::PauseKey)},
                  {Key::Tab, Name(InputKeys::ScoreboardKey)},     {Key::Return, Name(InputKeys::ChatKey)}};
  b.mouseButtons = {{MouseButton::Left, Name(InputKeys::FireKey)}, {MouseButton::Right, Name(InputKeys::AimKey)}};
  b.controllerButtons = {{ControllerButton::South, Name(InputKeys::JumpKey)},
                         {ControllerButton::East, Name(InputKeys::CrouchKey)},
                         {ControllerButton::West, Name(InputKeys::ReloadKey)},
                         {ControllerButton::North, Name(InputKeys::SwitchWeaponKey)},
                         {ControllerButton::RightShoulder, Name(InputKeys::FireKey)},
                         {ControllerButton::LeftShoulder, Name(InputKeys::AimKey)},
                         {ControllerButton::DPadUp, Name(InputKeys::FireModeKey)},
                         {ControllerButton::Back, Name(InputKeys::DeployKitKey)},
                         {ControllerButton::Start, Name(InputKeys::PauseKey)}};
  // Controller sticks read y downwards; the game's axes read up as positive.
  b.controllerAxes = {{ControllerAxis::LeftX, Name(InputKeys::MoveXKey), 1},
                      {ControllerAxis::LeftY, Name(InputKeys::MoveYKey), -1},
                      {ControllerAxis::RightX, Name(InputKeys::LookXKey), 1},
                      {ControllerAxis::RightY, Name(InputKeys::LookYKey), -1}};
  return b;
}

}  // namespace brimhold
