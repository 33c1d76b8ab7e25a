/*
 * Resolves the ids of a loadout entry to weapon and ammunition through the inventory's lookups.
 */
#include "match/weapon_loadout.h"

#include "equipment/inventory_manager.h"

namespace brimhold {

Weapon* WeaponLoadout::GetWeapon() const { return InventoryManager::GetWeaponByID(weaponID); }

const AmmunitionData* WeaponLoadout::Ammo() const { return InventoryManager::GetAmmoByID(ammoID); }

}  // namespace brimhold
