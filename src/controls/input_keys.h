#pragma once

#include <string_view>

namespace brimhold {

// The names of the virtual inputs, and the controller and gyroscope switches. The switches
// are preference keys of the current client, made on first use, when their stored value is
// applied to the input once.
class InputKeys {
public:
  static constexpr std::string_view FireKey = "Fire1";
  static constexpr std::string_view AimKey = "Fire2";
  static constexpr std::string_view ReloadKey = "Reload";
  static constexpr std::string_view SwitchWeaponKey = "Switch";
  static constexpr std::string_view FireModeKey = "Fire Mode";
  static constexpr std::string_view DeployKitKey = "Kit";
  static constexpr std::string_view JumpKey = "Jump";
  static constexpr std::string_view CrouchKey = "Crouch";
  static constexpr std::string_view PauseKey = "Pause";
  static constexpr std::string_view ScoreboardKey = "Scoreboard";
  static constexpr std::string_view ChatKey = "Chat";
  static constexpr std::string_view MoveXKey = "Horizontal";
  static constexpr std::string_view MoveYKey = "Vertical";
  static constexpr std::string_view LookXKey = "Look X";
  static constexpr std::string_view LookYKey = "Look Y";

  static constexpr bool StartingControllerSetting = false;
  static constexpr bool StartingGyroSetting = false;

  InputKeys() = delete;

  // "controller": also read the named inputs from a game controller.
  static bool UsingController();
  static void SetUsingController(bool on);
  // "gyro": the device gyroscope turns the view.
  static bool UsingGyro();
  static void SetUsingGyro(bool on);
};

}  // namespace brimhold
