#pragma once

#include "equipment/inventory_catalogue.h"

namespace brimhold {

// The game's shared catalogue operations, callable from anywhere (the menus before a match
// too). The tables belong to the current client context; until Create runs they are the
// empty catalogue, so every lookup gives its neutral answer. The scene component that holds
// the weapon templates and remote models extends this when the engine provides them.
class InventoryManager {
public:
  // Installs the tables of the current context; creating again replaces them, and the
  // definitions handed out before then are gone.
  static void Create(InventoryCatalogue catalogue);
  static bool Loaded();
  static const InventoryCatalogue& Catalogue();

  static const std::vector<int>& GetWeapons(WeaponClass classes, WeaponEquipType types) {
    return Catalogue().GetWeapons(classes, types);
  }
  static int GetDefaultWeapon(WeaponClass wClass, WeaponEquipType wType) {
    return Catalogue().GetDefaultWeapon(wClass, wType);
  }
  static int GetWeaponID(int index, WeaponClass weaponClass, WeaponEquipType type) {
    return Catalogue().GetWeaponID(index, weaponClass, type);
  }
  static const WeaponData* GetWeaponDataByID(int id) { return Catalogue().GetWeaponDataByID(id); }
  static const WeaponData* GetWeaponDataFromList(int id) { return GetWeaponDataByID(id); }
  static std::optional<WeaponType> GetWeaponTypeByID(int id) {
    return Catalogue().GetWeaponTypeByID(id);
  }
  static const WeaponAttachmentData* GetAttachment(int id) { return Catalogue().GetAttachment(id); }
  static const AmmunitionData* GetAmmoByID(int id) { return Catalogue().GetAmmoByID(id); }
  static const AmmunitionData* DefaultAmmunitionType() {
    return Catalogue().DefaultAmmunitionType();
  }
  static int DefaultAmmunitionID() { return Catalogue().DefaultAmmunitionID(); }
  static const std::vector<int>& DefaultWeapons() { return Catalogue().DefaultWeapons(); }
  static const std::vector<int>& DefaultAttachments() { return Catalogue().DefaultAttachments(); }
  static bool IsDefaultWeapon(int id) { return Catalogue().IsDefaultWeapon(id); }
  static bool IsDefaultAttachment(int id) { return Catalogue().IsDefaultAttachment(id); }
  static bool IsDefaultAmmo(int id) { return Catalogue().IsDefaultAmmo(id); }
  static const std::map<int, WeaponData>& AllWeaponData() { return Catalogue().AllWeaponData(); }
  static const std::map<int, AmmunitionData>& AllAmmunuition() {
    return Catalogue().AllAmmunuition();
  }
  static const std::map<int, WeaponAttachmentData>& AllAttachments() {
    return Catalogue().AllAttachments();
  }
};

}  // namespace brimhold
