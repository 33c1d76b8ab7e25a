#pragma once

#include <utility>
#include <vector>

namespace brimhold {

class Weapon;
struct AmmunitionData;

// One weapon to carry: which weapon and ammunition, the rounds to load and to
// keep in reserve at set-up (-1: a full magazine and the weapon's starting
// magazines), and the attachments to fit, in order.
struct WeaponLoadout {
  int weaponID = -1;
  int ammoID = -1;
  int LoadedAmmo = -1;
  int MagazineAmmo = -1;
  std::vector<int> AttachmentIDs;

  WeaponLoadout() = default;
  WeaponLoadout(int weapon, int ammo, int loadedAmmo, int magazineAmmo, std::vector<int> attachments)
      : weaponID(weapon),
        ammoID(ammo),
        LoadedAmmo(loadedAmmo),
        MagazineAmmo(magazineAmmo),
        AttachmentIDs(std::move(attachments)) {}

  // The inventory's template for the weapon, or null when the id is unknown.
  Weapon* GetWeapon() const;
  // The inventory's ammunition for the id; the default ammunition when it is
  // unknown.
  const AmmunitionData* Ammo() const;

  bool operator==(const WeaponLoadout&) const = default;
};

}  // namespace brimhold
