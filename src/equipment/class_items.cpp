/*
 * Keeps the player's weapon and ammunition choices for each class in memory, backed by the
 * preferences. Calls reach a class's layout through the current class or a named one; the layout
 * is created on first use and reads a slot when it is first asked for. A save checks the choice,
 * writes the preference and then updates the cached value. Weapon saves end by raising a change
 * event, so a listener that reads the slot back gets the new id.
 */
#include "equipment/class_items.h"

#include <optional>
#include <string>
#include <utility>

#include "equipment/inventory_manager.h"
#include "match/event_handler.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "weapons/catalogue_queries.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

struct ClassItemsState {
  std::map<WeaponClass, ClassItems::WeaponClassLayout> WeaponClasses;
  EventSlot<ClassItems::WeaponChange> OnWeaponChange;
  std::optional<WeaponClass> CurrentClass;
};

ClassItemsState& State() { return ClientContext::Current().Get<ClassItemsState>(); }

WeaponClass ReadLastClass() {
  const int stored = PrefStore::Current().GetInt(ClassItems::LastClassKey, 0);
  const auto weaponClass = static_cast<WeaponClass>(stored);
  // The cast accepts any integer, so a stored number has to be checked before it can serve as a
  // class and a map key.
  if (IsDeclared(weaponClass)) return weaponClass;
  LogWarning("Stored class " + std::to_string(stored) + " is not a class; using Assault");
  return WeaponClass::Assault;
}

// The id when the inventory knows that ammunition and the player owns it, as weapons must be
// owned to be carried; otherwise the default ammunition's.
int CarriedAmmunition(int id) {
  const AmmunitionData* known = InventoryManager::GetAmmoByID(id);
  // The catalogue answers an unknown id with the default ammunition, so a non-null result doesn't
  // prove a match. If 99 is unknown and the default is 1, the entry returned has ID 1, and the
  // comparison catches it.
  if (!known || known->ID != id) return InventoryManager::DefaultAmmunitionID();
  if (known->IsUnlocked(CurrentBoughtItemQuery())) return id;
  LogWarning("Ammunition " + std::to_string(id) + " isn't owned; using the default");
  return InventoryManager::DefaultAmmunitionID();
}

}  // namespace

std::string ClassItems::WeaponClassLayout::WeaponKey(WeaponEquipType type) const {
  return std::string(ToString(wClass_)) + std::string(ToString(type));
}

std::string ClassItems::WeaponClassLayout::AmmoKey() const { return std::string(ToString(wClass_)) + "ammo"; }

// Without a stored key the slot gets the first weapon listed for the class, at index 0, with the
// default ammunition type. That fallback is cached but not written to the preferences. The
// returned reference points into the map and survives later insertions.
const WeaponSetup& ClassItems::WeaponClassLayout::GetWeapon(WeaponEquipType type) {
  auto cached = weapons_.find(type);
  if (cached != weapons_.end()) return cached->second;
  const std::string key = WeaponKey(type);
  WeaponSetup setup = PrefStore::Current().HasKey(key) ? WeaponSetup::ParseWeaponSetup(type, wClass_, key)
                                                       : WeaponSetup(InventoryManager::GetWeaponID(0, wClass_, type),
                                                                     InventoryManager::DefaultAmmunitionType());
  return weapons_.emplace(type, setup).first->second;
}

bool ClassItems::WeaponClassLayout::SaveWeapon(WeaponEquipType type, int id) {
  if (!WeaponSetup::CanCarry(wClass_, type, id)) return false;
  // A failed write leaves before the cache is touched and before the event, so listeners never
  // hear of a choice that wasn't kept.
  if (!PrefStore::Current().SetInt(WeaponKey(type), id)) return false;
  // Makes sure the slot has a full setup, so the assignment below changes just its id. Indexing
  // alone would start a missing slot from a default-constructed setup.
  GetWeapon(type);
  weapons_[type].WeaponID = id;
  ClassItems::OnWeaponChange().Raise(wClass_, type, id);
  return true;
}

const AmmunitionData* ClassItems::WeaponClassLayout::GetAmmunitionType() {
  // A negative value means not read yet. A lookup that itself yields a negative id is therefore
  // repeated on the next call instead of being cached.
  if (ammo_ < 0)
    ammo_ = CarriedAmmunition(PrefStore::Current().GetInt(AmmoKey(), InventoryManager::DefaultAmmunitionID()));
  return InventoryManager::GetAmmoByID(ammo_);
}

void ClassItems::WeaponClassLayout::SaveAmmunitionType(int id) {
  // An unknown or unowned id becomes the default here, and that same value goes to both the
  // preference and the cache.
  const int normalised = CarriedAmmunition(id);
  PrefStore::Current().SetInt(AmmoKey(), normalised);
  ammo_ = normalised;
}

WeaponClass ClassItems::CurrentClass() {
  ClassItemsState& state = State();
  if (!state.CurrentClass) state.CurrentClass = ReadLastClass();
  return *state.CurrentClass;
}

void ClassItems::SetCurrentClass(WeaponClass weaponClass) {
  // Set before the event, so handlers that call CurrentClass already see the new class.
  State().CurrentClass = weaponClass;
  EventHandler::OnClassChangedEvent(weaponClass);
}

ClassItems::WeaponClassLayout& ClassItems::LayoutOf(WeaponClass weaponClass) {
  auto& classes = State().WeaponClasses;
  // The second argument constructs the layout for its class, which its preference keys depend on.
  // An existing layout is returned unchanged.
  return classes.try_emplace(weaponClass, weaponClass).first->second;
}

ClassItems::WeaponClassLayout& ClassItems::GetSetup() { return LayoutOf(CurrentClass()); }

WeaponLoadout ClassItems::GetWeapon(WeaponEquipType type) {
  WeaponClassLayout& layout = GetSetup();
  const int id = layout.GetWeapon(type).WeaponID;
  const AmmunitionData* ammo = layout.GetAmmunitionType();
  // The weapon template supplies the saved loadout. Without one, the result carries the weapon and
  // ammunition ids alone, with -1 and an empty value in the other fields.
  if (const Weapon* weapon = InventoryManager::GetWeaponByID(id)) return weapon->GetSavedLoadout(ammo);
  return {id, ammo ? ammo->ID : InventoryManager::DefaultAmmunitionID(), -1, -1, {}};
}

std::vector<WeaponLoadout> ClassItems::GetUserLoadout() {
  return {GetWeapon(WeaponEquipType::Primary), GetWeapon(WeaponEquipType::Secondary), GetWeapon(WeaponEquipType::Knife),
          GetWeapon(WeaponEquipType::Equipment)};
}

int ClassItems::GetPrimaryWeapon() { return GetSetup().GetWeapon(WeaponEquipType::Primary).WeaponID; }

bool ClassItems::SetWeapon(WeaponClass weaponClass, WeaponEquipType type, int id) {
  return LayoutOf(weaponClass).SaveWeapon(type, id);
}

void ClassItems::SetAmmunitionType(WeaponClass weaponClass, int id) { LayoutOf(weaponClass).SaveAmmunitionType(id); }

void ClassItems::AddClassItem(WeaponClass weaponClass, WeaponClassLayout setup) {
  State().WeaponClasses.try_emplace(weaponClass, std::move(setup));
}

std::map<WeaponClass, ClassItems::WeaponClassLayout>& ClassItems::WeaponClasses() { return State().WeaponClasses; }

EventSlot<ClassItems::WeaponChange>& ClassItems::OnWeaponChange() { return State().OnWeaponChange; }

}  // namespace brimhold
