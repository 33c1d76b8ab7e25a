#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// The game's virtual buttons and axes. Their names are what binding files and logs use.
enum class InputAction : std::uint8_t {
  Fire,
  Aim,
  Reload,
  SwitchWeapon,
  FireMode,
  DeployKit,
  Jump,
  Crouch,
  Pause,
  Scoreboard,
  Chat,
  MoveX,
  MoveY,
  LookX,
  LookY,
};

template <> struct EnumNames<InputAction> {
  static constexpr std::array<std::string_view, 15> names{"Fire1", "Fire2",      "Reload",   "Switch", "Fire Mode",
                                                          "Kit",   "Jump",       "Crouch",   "Pause",  "Scoreboard",
                                                          "Chat",  "Horizontal", "Vertical", "Look X", "Look Y"};
};

// The action with that name; nothing for a name that is not an action.
constexpr std::optional<InputAction> InputActionNamed(std::string_view name) { return EnumNamed<InputAction>(name); }

}  // namespace brimhold
