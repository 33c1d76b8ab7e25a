#pragma once

#include <set>
#include <string>
#include <string_view>

#include "weapons/weapon_input.h"

namespace brimhold::testing {

// Buttons a test presses by name; a press or release lasts until the test clears it.
class ScriptedWeaponInput : public IWeaponInput {
public:
  bool GetButtonDown(std::string_view name) override { return down.contains(std::string(name)); }
  bool GetButton(std::string_view name) override { return held.contains(std::string(name)); }
  bool GetButtonUp(std::string_view name) override { return up.contains(std::string(name)); }
  void Clear() {
    down.clear();
    up.clear();
  }

  std::set<std::string> down, held, up;
};

}  // namespace brimhold::testing
