#pragma once

namespace brimhold {

class Weapon;
struct AmmunitionData;
class WeaponAttachmentData;

// What the loadouts and the weapons look up in the game's catalogue. The inventory
// installs itself in its client context; until then nothing is found (null, -1, false).
class IWeaponCatalogue {
public:
  virtual ~IWeaponCatalogue() = default;
  // The first-person template of the weapon, or null.
  virtual Weapon* GetWeaponByID(int id) = 0;
  virtual const WeaponAttachmentData* GetAttachment(int id) = 0;
  // The default ammunition when the id is unknown.
  virtual const AmmunitionData* GetAmmoByID(int id) = 0;
  virtual int DefaultAmmunitionID() = 0;
  virtual bool IsDefaultAttachment(int id) = 0;
  virtual bool IsDefaultAmmo(int id) = 0;

  static IWeaponCatalogue& Current();
  // Not owned; null goes back to the empty catalogue.
  static void InstallCurrent(IWeaponCatalogue* catalogue);
};

}  // namespace brimhold
