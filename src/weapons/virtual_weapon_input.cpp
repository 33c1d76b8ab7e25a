/*
 * Forwards each button question to whichever virtual input is current at the time of the call, and
 * keeps no state of its own.
 */
#include "weapons/virtual_weapon_input.h"

#include "platform/input/virtual_input.h"

namespace brimhold {

bool VirtualWeaponInput::GetButtonDown(InputAction button) { return VirtualInput::Current().GetButtonDown(button); }

bool VirtualWeaponInput::GetButton(InputAction button) { return VirtualInput::Current().GetButton(button); }

bool VirtualWeaponInput::GetButtonUp(InputAction button) { return VirtualInput::Current().GetButtonUp(button); }

}  // namespace brimhold
