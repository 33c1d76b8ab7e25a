#pragma once

#include <string_view>

#include "equipment/weapon_class.h"
#include "equipment/weapon_equip_type.h"
#include "rules/ammunition_data.h"

namespace brimhold {

// The weapon chosen for one class and slot, and its ammunition.
struct WeaponSetup {
  int WeaponID = -1;
  const AmmunitionData* AmmoType = nullptr;

  WeaponSetup() = default;
  WeaponSetup(int id, const AmmunitionData* type) : WeaponID(id), AmmoType(type) {}

  // The choice stored under wPath with the default ammunition; a weapon the
  // player does not own, or one the slot does not offer, gives the slot's
  // default weapon.
  static WeaponSetup ParseWeaponSetup(WeaponEquipType wType, WeaponClass wClass, std::string_view wPath);
  // Whether the player may carry the weapon in that class and slot.
  static bool CanCarry(WeaponClass wClass, WeaponEquipType wType, int id);
};

}  // namespace brimhold
