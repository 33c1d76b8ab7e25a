#pragma once

#include <map>
#include <vector>

#include "equipment/inventory_catalogue.h"
#include "equipment/network_weapon.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace brimhold {

class Weapon;

// The game's catalogue. The shared operations are callable from anywhere (the
// menus before a match too): the tables over the authored catalogue belong to
// the current client context; until Create runs they are the empty catalogue,
// so every lookup gives its neutral answer. The component in the persistent
// scene adds the weapon templates and the remote weapon models by weapon id; it
// registers itself as the context's Instance.
class InventoryManager : public Component {
public:
  // Authored lists: the first-person weapon templates and the remote models.
  std::vector<Handle<Weapon>> AllGuns;
  std::vector<Handle<NetworkWeapon>> NetworkWeapons;

  // The component of the current context (looked up among the loaded objects
  // when none registered), or null.
  static InventoryManager* Instance();
  static Weapon* GetWeaponByID(int id);
  static Weapon* GetWeaponFromList(int id) { return GetWeaponByID(id); }
  static NetworkWeapon* GetNetworkWeaponByID(int id);
  // Templates and remote models by weapon id; empty without the component.
  static const std::map<int, Handle<Weapon>>& AllWeapons();
  static const std::map<int, Handle<NetworkWeapon>>& AllNetworkWeapons();

  // Installs the tables of the current context; creating again replaces them,
  // and the definitions handed out before then are gone.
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
  static std::optional<WeaponType> GetWeaponTypeByID(int id) { return Catalogue().GetWeaponTypeByID(id); }
  static const WeaponAttachmentData* GetAttachment(int id) { return Catalogue().GetAttachment(id); }
  static const AmmunitionData* GetAmmoByID(int id) { return Catalogue().GetAmmoByID(id); }
  static const AmmunitionData* DefaultAmmunitionType() { return Catalogue().DefaultAmmunitionType(); }
  static int DefaultAmmunitionID() { return Catalogue().DefaultAmmunitionID(); }
  static const std::vector<int>& DefaultWeapons() { return Catalogue().DefaultWeapons(); }
  static const std::vector<int>& DefaultAttachments() { return Catalogue().DefaultAttachments(); }
  static bool IsDefaultWeapon(int id) { return Catalogue().IsDefaultWeapon(id); }
  static bool IsDefaultAttachment(int id) { return Catalogue().IsDefaultAttachment(id); }
  static bool IsDefaultAmmo(int id) { return Catalogue().IsDefaultAmmo(id); }
  static const std::map<int, WeaponData>& AllWeaponData() { return Catalogue().AllWeaponData(); }
  static const std::map<int, AmmunitionData>& AllAmmunition() { return Catalogue().AllAmmunition(); }
  static const std::map<int, WeaponAttachmentData>& AllAttachments() { return Catalogue().AllAttachments(); }

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  std::map<int, Handle<Weapon>> allWeapons_;
  std::map<int, Handle<NetworkWeapon>> networkWeapons_;
};

}  // namespace brimhold
