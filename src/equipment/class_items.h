#pragma once

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "equipment/weapon_class.h"
#include "equipment/weapon_equip_type.h"
#include "equipment/weapon_setup.h"
#include "match/weapon_loadout.h"
#include "platform/engine/event_slot.h"

namespace brimhold {

// The player's class loadouts: one weapon per class and slot and one ammunition
// type per class, kept in the preferences under the class and slot names, and
// the class the player spawns with ("lastClass"). Shared state of the current
// client context.
class ClassItems {
public:
  using WeaponChange = std::function<void(WeaponClass, WeaponEquipType, int)>;

  // One class's choices, read from the preferences on first use of each slot.
  class WeaponClassLayout {
  public:
    static constexpr int UnreadAmmo = INT_MIN;

    WeaponClassLayout() = default;
    explicit WeaponClassLayout(WeaponClass weaponClass) : wClass_(weaponClass) {}

    const WeaponSetup& GetWeapon(WeaponEquipType type);
    // False when the player may not carry the weapon there, or the choice could
    // not be kept.
    bool SaveWeapon(WeaponEquipType type, int id);
    void SaveAmmunitionType(int id);
    const AmmunitionData* GetAmmunitionType();
    WeaponClass Class() const { return wClass_; }

    // The preference keys: the class name and the slot name joined
    // ("AssaultPrimary"), and the class name followed by "ammo".
    std::string WeaponKey(WeaponEquipType type) const;
    std::string AmmoKey() const;

  private:
    std::map<WeaponEquipType, WeaponSetup> weapons_;
    WeaponClass wClass_ = WeaponClass::Assault;
    int ammo_ = UnreadAmmo;
  };

  static constexpr const char* LastClassKey = "lastClass";

  ClassItems() = delete;

  // The class the player will spawn with; first read from "lastClass" (Assault
  // by default).
  static WeaponClass CurrentClass();
  // Stores the class and raises OnClassChangedEvent.
  static void SetCurrentClass(WeaponClass weaponClass);

  // Primary, Secondary, Knife and Equipment of the current class, in that
  // order.
  static std::vector<WeaponLoadout> GetUserLoadout();
  // The slot's weapon with its saved attachments and the class's ammunition.
  static WeaponLoadout GetWeapon(WeaponEquipType type);
  static int GetPrimaryWeapon();
  static WeaponClassLayout& GetSetup();
  static bool SetWeapon(WeaponClass weaponClass, WeaponEquipType type, int id);
  static void SetAmmunitionType(WeaponClass weaponClass, int id);
  // Registers a layout for a class that has none.
  static void AddClassItem(WeaponClass weaponClass, WeaponClassLayout setup);
  static std::map<WeaponClass, WeaponClassLayout>& WeaponClasses();
  // Raised when a slot's weapon is saved.
  static EventSlot<WeaponChange>& OnWeaponChange();

private:
  static WeaponClassLayout& LayoutOf(WeaponClass weaponClass);
};

}  // namespace brimhold
