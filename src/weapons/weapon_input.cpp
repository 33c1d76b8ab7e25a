/*
 * Routes weapon button queries to the input installed for the current client context, with a
 * fallback that reports every button as unpressed, so weapons can ask before one is installed.
 */
#include "weapons/weapon_input.h"

#include "util/context_service.h"

namespace brimhold {
namespace {

class NoWeaponInput final : public IWeaponInput {
public:
  bool GetButtonDown(InputAction) override { return false; }
  bool GetButton(InputAction) override { return false; }
  bool GetButtonUp(InputAction) override { return false; }
};

using WeaponInputService = ContextService<IWeaponInput, NoWeaponInput>;

}  // namespace

IWeaponInput& IWeaponInput::Current() { return WeaponInputService::Current(); }

void IWeaponInput::InstallCurrent(IWeaponInput* input) { WeaponInputService::Install(input); }

}  // namespace brimhold
