/*
 * Looks a loadout's ids up in the current catalogue on each call, so a newly installed catalogue
 * takes effect at once.
 */
#include "match/weapon_loadout.h"

#include "match/weapon_catalogue.h"

namespace brimhold {

Weapon* WeaponLoadout::GetWeapon() const { return IWeaponCatalogue::Current().GetWeaponByID(weaponID); }

const AmmunitionData* WeaponLoadout::Ammo() const { return IWeaponCatalogue::Current().GetAmmoByID(ammoID); }

}  // namespace brimhold
