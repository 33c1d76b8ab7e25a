#pragma once

#include <string_view>

namespace brimhold {

// The virtual buttons a weapon reads, by name: "Fire1" (fire: pressed this
// frame, held, released), "Fire2" (aim: pressed this frame), "Reload" (released
// this frame), "Fire Mode" (cycles a gun's fire mode) and "Switch" (the next weapon). The input layer
// answers them; weapons ask through this so they do not depend on where the
// presses come from.
class IWeaponInput {
public:
  static constexpr std::string_view Fire = "Fire1";
  static constexpr std::string_view Aim = "Fire2";
  static constexpr std::string_view ReloadButton = "Reload";
  static constexpr std::string_view FireMode = "Fire Mode";
  static constexpr std::string_view SwitchButton = "Switch";

  virtual ~IWeaponInput() = default;
  // Pressed this frame.
  virtual bool GetButtonDown(std::string_view name) = 0;
  // Held.
  virtual bool GetButton(std::string_view name) = 0;
  // Released this frame.
  virtual bool GetButtonUp(std::string_view name) = 0;

  // The input of the current client context: nothing pressed until one is
  // installed.
  static IWeaponInput& Current();
  // Not owned; null goes back to nothing pressed.
  static void InstallCurrent(IWeaponInput* input);
};

}  // namespace brimhold
