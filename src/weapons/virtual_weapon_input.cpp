/*
 * Forwards each button query to the current virtual input, which is looked up again on every call,
 * so no state is kept here.
 */
#include "weapons/virtual_weapon_input.h"

#include "platform/input/virtual_input.h"

namespace brimhold {

bool VirtualWeaponInput::GetButtonDown(std::string_view name) { return VirtualInput::Current().GetButtonDown(name); }

bool VirtualWeaponInput::GetButton(std::string_view name) { return VirtualInput::Current().GetButton(name); }

bool VirtualWeaponInput::GetButtonUp(std::string_view name) { return VirtualInput::Current().GetButtonUp(name); }

}  // namespace brimhold
