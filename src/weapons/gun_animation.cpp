#include "weapons/gun_animation.h"

#include "platform/engine/clock.h"
#include "weapons/weapon.h"

namespace brimhold {

float GunAnimation::GetEmptyReloadDelay() {
  const Weapon* weapon = CurrentWeapon();
  const float frame = Time::Current().deltaTime();
  return weapon ? weapon->FireRate() + frame : frame;
}

}  // namespace brimhold
