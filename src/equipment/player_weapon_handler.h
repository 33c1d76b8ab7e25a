#pragma once

#include <string>
#include <vector>

#include "match/weapon_loadout.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace brimhold {

class Weapon;

// The local player's weapons, on the first-person rig. At spawn it takes the loadout of
// the current mode and class, makes one weapon object per entry (once: ammunition and fire
// mode live as long as the object) and draws the first; the "Switch" button cycles through
// the loadout, hiding the old weapon and drawing the next after the switch time. It owns
// what every weapon shares: the audio source, the fire point shots are reported from, the
// switch time and the arms animation's "Reload" and "Switch" parameters.
class PlayerWeaponHandler : public Component {
public:
  // The current client's handler: the one made last, else the first in the scene.
  static PlayerWeaponHandler* Instance();

  std::string switchSound = "switch";
  Handle<GameObject> firePoint;
  float switchTime = 1;
  Handle<AudioSource> source;
  // The arms animation's parameters.
  int headReload = 0;
  bool headSwitch = false;

  // The weapon drawn; when none is known, the one made for the entry it points at.
  Weapon* EquippedWeapon() const;
  GameObject* FirePoint() const { return firePoint.Get(); }
  AudioSource* GetAudioSource() const { return source.Get(); }
  float SwitchTime() const { return switchTime; }
  bool IsSetup() const { return isSetup_; }
  int EquippedIndex() const { return equippedIndex_; }
  int NextToEquip() const { return nextToEquip_; }
  bool CanSwitch() const { return canSwitch_; }
  const std::vector<WeaponLoadout>& LoadoutWeapons() const { return loadoutWeapons_; }
  const std::vector<Handle<Weapon>>& InstantiatedWeapons() const { return instantiatedWeapons_; }

  // Drops every weapon and takes the loadout the match gives now, drawing its first entry.
  void Setup();
  // Replaces the loadout; a missing list or entry is refused and changes nothing.
  void SetLoadoutWeapons(const std::vector<WeaponLoadout>* loadout, bool takeFirst);
  void PickupWeapon(const WeaponLoadout& weapon);
  void AddLoadoutWeapon(const WeaponLoadout& loadout);
  void SetHeadAnimationState(int state) { headReload = state; }

protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

private:
  void DropWeapons();
  void TakeEntry(int index);
  Weapon* MakeWeapon(const WeaponLoadout& entry);
  Weapon* CreatedFor(int weaponId) const;
  Task Switch(int specific);

  Handle<Weapon> equippedWeapon_;
  bool isSetup_ = false;
  std::vector<WeaponLoadout> loadoutWeapons_;
  std::vector<Handle<Weapon>> instantiatedWeapons_;
  int nextToEquip_ = 0;
  int equippedIndex_ = 0;
  bool canSwitch_ = true;
};

}  // namespace brimhold
