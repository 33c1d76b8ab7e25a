#pragma once

#include <set>

#include "weapons/weapon_input.h"

namespace brimhold::testing {

// Buttons a test presses; a press or release lasts until the test clears it.
class ScriptedWeaponInput : public IWeaponInput {
public:
  bool GetButtonDown(InputAction button) override { return down.contains(button); }
  bool GetButton(InputAction button) override { return held.contains(button); }
  bool GetButtonUp(InputAction button) override { return up.contains(button); }
  void Clear() {
    down.clear();
    up.clear();
  }

  std::set<InputAction> down, held, up;
};

}  // namespace brimhold::testing
