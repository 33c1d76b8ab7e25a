#include "character/held_weapon.h"

#include "util/context_service.h"

namespace brimhold {
namespace {

// Reports drawn as false, which makes LocalPlayerLook::UpdateSensitivity leave the view's
// sensitivities as they are.
class NoHeldWeapon final : public IHeldWeapon {
public:
  HeldWeapon Held() override { return {}; }
};

using HeldWeaponService = ContextService<IHeldWeapon, NoHeldWeapon>;

}  // namespace

IHeldWeapon& IHeldWeapon::Current() { return HeldWeaponService::Current(); }

void IHeldWeapon::InstallCurrent(IHeldWeapon* weapons) { HeldWeaponService::Install(weapons); }

}  // namespace brimhold
