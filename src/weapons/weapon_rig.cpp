/*
 * Binds the rig interface to a per-context service, with a StandaloneWeaponRig answering until a
 * real rig is installed.
 */
#include "weapons/weapon_rig.h"

#include "util/context_service.h"

namespace brimhold {
namespace {

using WeaponRigService = ContextService<IWeaponRig, StandaloneWeaponRig>;

}  // namespace

IWeaponRig& IWeaponRig::Current() { return WeaponRigService::Current(); }

void IWeaponRig::InstallCurrent(IWeaponRig* rig) { WeaponRigService::Install(rig); }

}  // namespace brimhold
