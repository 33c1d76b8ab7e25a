#pragma once

#include "weapons/weapon_input.h"

namespace brimhold {

// The weapon buttons as the client's virtual input holds them: on-screen controls, a
// controller, the keyboard or a bot, whoever presses them.
class VirtualWeaponInput final : public IWeaponInput {
public:
  bool GetButtonDown(InputAction button) override;
  bool GetButton(InputAction button) override;
  bool GetButtonUp(InputAction button) override;
};

}  // namespace brimhold
