/*
 * Holds the game's weapons, attachments and ammunition as maps by id, beside the lists that say
 * which weapons belong to which class and slot. The constructor copies the data in and derives the
 * defaults from list order; after that the lookups only read. A weapon is usually found in two
 * steps, from class, slot and index to an id, then from the id to its data. Failed lookups log a
 * warning and return null, -1 or an empty result, except ammunition, which falls back to the
 * default type.
 */
#include "equipment/inventory_catalogue.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/log/log.h"
#include "util/collection_utils.h"

namespace brimhold {
namespace {

// A repeated key keeps the first item and is reported.
template <class Item, class GetId> std::map<int, Item> MapById(const std::vector<Item>& items, GetId getId) {
  std::map<int, Item> byId;
  utility::AddItemsToDictionary(byId, items, getId);
  return byId;
}

template <class Item> const Item* FindById(const std::map<int, Item>& byId, int id, const char* what) {
  auto found = byId.find(id);
  // The pointer refers to the catalogue's own copy, so it must not outlive the catalogue.
  if (found != byId.end()) return &found->second;
  LogWarning(std::string("No ") + what + " with id " + std::to_string(id));
  return nullptr;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

const std::vector<int>& NoWeapons() {
  // Static because GetWeapons returns a reference, which needs a list that outlives the call.
  static const std::vector<int> none;
  return none;
}

}  // namespace

InventoryCatalogue::InventoryCatalogue(const std::vector<WeaponData>& weaponData,
                                       const std::vector<WeaponAttachmentData>& attachments,
                                       const std::vector<AmmunitionData>& ammunitionTypes, InventoryLists lists)
    : allWeaponData_(MapById(weaponData, [](const WeaponData& data) { return data.ID(); })),
      allAmmunition_(MapById(ammunitionTypes, [](const AmmunitionData& ammo) { return ammo.ID; })),
      allAttachments_(MapById(attachments, [](const WeaponAttachmentData& data) { return data.ID(); })),
      lists_(std::move(lists)) {
  // The first type listed becomes the default; with an empty list the default id stays unset.
  if (ammunitionTypes.empty())
    LogWarning("No ammunition types");
  else
    defaultAmmunitionId_ = ammunitionTypes.front().ID;
  // Reads the member lists_, since the parameter has been moved from by now. The first weapon of
  // each list counts as a default, so {7, 9} adds 7, and an empty list adds nothing.
  for (const std::vector<int>* list :
       {&lists_.AssaultWeapons, &lists_.EngineerWeapons, &lists_.SupportWeapons, &lists_.ReconWeapons,
        &lists_.SecondaryWeapons, &lists_.Knives, &lists_.SpecialWeapons}) {
    if (!list->empty()) defaultWeapons_.push_back(list->front());
  }
}

const std::vector<int>& InventoryCatalogue::GetWeapons(WeaponClass classes, WeaponEquipType types) const {
  // The class matters only for the primary slot; the other three slots share one list between all
  // classes.
  switch (types) {
    case WeaponEquipType::Knife:
      return lists_.Knives;
    case WeaponEquipType::Secondary:
      return lists_.SecondaryWeapons;
    case WeaponEquipType::Equipment:
      return lists_.SpecialWeapons;
    case WeaponEquipType::Primary:
      switch (classes) {
        case WeaponClass::Assault:
          return lists_.AssaultWeapons;
        case WeaponClass::Engineer:
          return lists_.EngineerWeapons;
        case WeaponClass::Support:
          return lists_.SupportWeapons;
        // Recon lands here, and so does any value outside the three classes above.
        default:
          return lists_.ReconWeapons;
      }
  }
  // Reached only when the slot holds a value that matches none of the cases, such as one cast from
  // an integer.
  LogWarning("Unknown weapon slot " + std::to_string(static_cast<int>(types)));
  return NoWeapons();
}

int InventoryCatalogue::GetDefaultWeapon(WeaponClass wClass, WeaponEquipType wType) const {
  return GetWeaponID(0, wClass, wType);
}

int InventoryCatalogue::GetWeaponID(int index, WeaponClass weaponClass, WeaponEquipType type) const {
  const std::vector<int>& weapons = GetWeapons(weaponClass, type);
  // With three weapons, indexes 0 to 2 are valid; 3 or -1 logs a warning and yields -1, which the
  // caller must not treat as a weapon.
  if (index >= 0 && static_cast<std::size_t>(index) < weapons.size()) return weapons[index];
  LogWarning("No weapon at index " + std::to_string(index) + " of " + std::string(ToString(weaponClass)) + " " +
             std::string(ToString(type)));
  return -1;
}

const WeaponData* InventoryCatalogue::GetWeaponDataByID(int id) const {
  return FindById(allWeaponData_, id, "weapon data");
}

std::optional<WeaponType> InventoryCatalogue::GetWeaponTypeByID(int id) const {
  const WeaponData* data = GetWeaponDataByID(id);
  // An empty result keeps an unknown id distinct from every real weapon type.
  if (!data) return std::nullopt;
  return data->Weapon().Type;
}

const WeaponAttachmentData* InventoryCatalogue::GetAttachment(int id) const {
  return FindById(allAttachments_, id, "attachment");
}

const AmmunitionData* InventoryCatalogue::GetAmmoByID(int id) const {
  auto found = allAmmunition_.find(id);
  if (found != allAmmunition_.end()) return &found->second;
  // The result can therefore carry a different ID from the one asked for, and is null only when
  // there are no ammunition types.
  LogWarning("No ammunition type with id " + std::to_string(id) + ", using the default");
  return DefaultAmmunitionType();
}

const AmmunitionData* InventoryCatalogue::DefaultAmmunitionType() const {
  if (!defaultAmmunitionId_) return nullptr;
  // The id came from the same list that filled the map, so at() finds it.
  return &allAmmunition_.at(*defaultAmmunitionId_);
}

// Here -1 stands for having no ammunition types.
int InventoryCatalogue::DefaultAmmunitionID() const { return defaultAmmunitionId_.value_or(-1); }

bool InventoryCatalogue::IsDefaultWeapon(int id) const { return Contains(defaultWeapons_, id); }

bool InventoryCatalogue::IsDefaultAttachment(int id) const { return Contains(lists_.DefaultAttachments, id); }

// The first test makes every id, -1 included, a non-default one when there is no default.
bool InventoryCatalogue::IsDefaultAmmo(int id) const { return defaultAmmunitionId_ && id == *defaultAmmunitionId_; }

}  // namespace brimhold
