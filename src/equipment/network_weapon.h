#pragma once

#include "platform/engine/component.h"
#include "weapons/weapon_data.h"

namespace brimhold {

// The model of a weapon in another player's hands, one template per weapon id.
// This is the part the inventory needs (which definition it shows); the remote
// shot and the drop come with the remote weapons.
class NetworkWeapon : public Component {
public:
  const WeaponData* SourceWeapon = nullptr;

  void UpdateWeapon(const WeaponData* newWeapon) { SourceWeapon = newWeapon; }
  // The definition's weapon id, or -1 without a definition.
  int WeaponID() const { return SourceWeapon ? SourceWeapon->ID() : -1; }
};

}  // namespace brimhold
