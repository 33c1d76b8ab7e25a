/*
 * Fires a shell pellet by pellet, each with its own random offset.
 */
#include "weapons/shotgun.h"

#include <algorithm>

namespace brimhold {

float Shotgun::FireBullet(Vec2) {
  BulletInfo();
  if (!Aimed()) Flash();
  for (int i = 0; i < ShotsPerShell(); ++i) {
    // With base 1, step 0.5 and maximum 2, four pellets use 1, 1.5, 2 and 2.
    SetCurrentSpread(
        std::min(CurrentBaseSpread() + CurrentSpreadPerShot() * static_cast<float>(i), CurrentMaxSpread()));
    FireOneShot(CreateSpread());
  }
  return ShotgunBulletLife();
}

}  // namespace brimhold
