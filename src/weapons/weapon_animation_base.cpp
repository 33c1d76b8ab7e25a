#include "weapons/weapon_animation_base.h"

#include "weapons/weapon.h"

namespace brimhold {

Weapon* WeaponAnimationBase::CurrentWeapon() const { return gameObject().GetComponentInParent<Weapon>(); }

bool WeaponAnimationBase::Firing() const {
  const Weapon* weapon = CurrentWeapon();
  return weapon && weapon->Firing();
}

}  // namespace brimhold
