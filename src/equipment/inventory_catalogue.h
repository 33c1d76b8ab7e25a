#pragma once

#include <map>
#include <optional>
#include <vector>

#include "equipment/weapon_class.h"
#include "equipment/weapon_equip_type.h"
#include "rules/ammunition_data.h"
#include "rules/inventory_lists.h"
#include "rules/weapon_attachment_data.h"
#include "rules/weapon_data.h"

namespace brimhold {

// The lookup tables over the authored catalogue: definitions, ammunition types and
// attachments by id, the weapon lists per class and slot, and the default items. An unknown
// id gets a neutral answer (nullptr, -1, nothing) with a warning; ammunition falls back to
// the default type. Default-constructed, it is the empty catalogue.
class InventoryCatalogue {
public:
  InventoryCatalogue() = default;
  // The first ammunition type is the default one.
  InventoryCatalogue(const std::vector<WeaponData>& weaponData, const std::vector<WeaponAttachmentData>& attachments,
                     const std::vector<AmmunitionData>& ammunitionTypes, InventoryLists lists);

  const std::map<int, WeaponData>& AllWeaponData() const { return allWeaponData_; }
  const std::map<int, AmmunitionData>& AllAmmunition() const { return allAmmunition_; }
  const std::map<int, WeaponAttachmentData>& AllAttachments() const { return allAttachments_; }

  const std::vector<int>& GetWeapons(WeaponClass classes, WeaponEquipType types) const;
  int GetDefaultWeapon(WeaponClass wClass, WeaponEquipType wType) const;
  int GetWeaponID(int index, WeaponClass weaponClass, WeaponEquipType type) const;

  const WeaponData* GetWeaponDataByID(int id) const;
  const WeaponData* GetWeaponDataFromList(int id) const { return GetWeaponDataByID(id); }
  std::optional<WeaponType> GetWeaponTypeByID(int id) const;
  const WeaponAttachmentData* GetAttachment(int id) const;
  const AmmunitionData* GetAmmoByID(int id) const;

  const AmmunitionData* DefaultAmmunitionType() const;
  int DefaultAmmunitionID() const;
  const std::vector<int>& DefaultWeapons() const { return defaultWeapons_; }
  const std::vector<int>& DefaultAttachments() const { return lists_.DefaultAttachments; }

  bool IsDefaultWeapon(int id) const;
  bool IsDefaultAttachment(int id) const;
  bool IsDefaultAmmo(int id) const;

private:
  std::map<int, WeaponData> allWeaponData_;
  std::map<int, AmmunitionData> allAmmunition_;
  std::map<int, WeaponAttachmentData> allAttachments_;
  std::optional<int> defaultAmmunitionId_;
  InventoryLists lists_;
  std::vector<int> defaultWeapons_;
};

}  // namespace brimhold
