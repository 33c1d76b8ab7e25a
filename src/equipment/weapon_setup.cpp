/*
 * Turns a stored weapon choice into one the player may carry, falling back to the default of the
 * class and slot.
 */
#include "equipment/weapon_setup.h"

#include <algorithm>
#include <string>

#include "equipment/inventory_manager.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "weapons/catalogue_queries.h"

namespace brimhold {

bool WeaponSetup::CanCarry(WeaponClass wClass, WeaponEquipType wType, int id) {
  const std::vector<int>& offered = InventoryManager::GetWeapons(wClass, wType);
  return BoughtItem(PurchaseType::Weapon, id) && std::find(offered.begin(), offered.end(), id) != offered.end();
}

WeaponSetup WeaponSetup::ParseWeaponSetup(WeaponEquipType wType, WeaponClass wClass, std::string_view wPath) {
  // With nothing stored the id is 0, which has to pass the same check as a stored one. The
  // fallback id is used without that check.
  int id = PrefStore::Current().GetInt(wPath, 0);
  if (!CanCarry(wClass, wType, id)) {
    LogWarning("Stored weapon " + std::to_string(id) + " under " + std::string(wPath) +
               " can't be carried; using the slot's default");
    id = InventoryManager::GetDefaultWeapon(wClass, wType);
  }
  return {id, InventoryManager::DefaultAmmunitionType()};
}

}  // namespace brimhold
