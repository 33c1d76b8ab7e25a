#pragma once

#include "platform/input/input_action.h"

namespace brimhold {

// The virtual buttons a weapon reads: Fire (pressed this frame, held, released), Aim
// (pressed this frame), Reload (released this frame), FireMode (cycles a gun's fire mode)
// and SwitchWeapon (the next weapon). The input layer answers them; weapons ask through
// this so they do not depend on where the presses come from.
class IWeaponInput {
public:
  virtual ~IWeaponInput() = default;
  // Pressed this frame.
  virtual bool GetButtonDown(InputAction button) = 0;
  // Held.
  virtual bool GetButton(InputAction button) = 0;
  // Released this frame.
  virtual bool GetButtonUp(InputAction button) = 0;

  // The input of the current client context: nothing pressed until one is
  // installed.
  static IWeaponInput& Current();
  // Not owned; null goes back to nothing pressed.
  static void InstallCurrent(IWeaponInput* input);
};

}  // namespace brimhold
