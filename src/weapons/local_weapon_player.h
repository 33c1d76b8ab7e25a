#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "weapons/player_state.h"

namespace brimhold {

// What a weapon tells the local networked player, which passes it on to the
// other players: the weapon state shown on the body, and every shot.
class ILocalWeaponPlayer {
public:
  virtual ~ILocalWeaponPlayer() = default;
  virtual void SetWeaponState(PlayerState state) = 0;
  virtual void FireOverNetwork(Vec2 spread, int bulletsLeft, int totalClipAmmo, Vec3 firePosition, Quat fireRotation,
                               float projectileLife) = 0;
  // The weapon now held, for the other players to show.
  virtual void SwitchWeapon(int weaponId) { (void)weaponId; }

  // The local networked player of the current client context, or null while it
  // does not exist (not spawned); weapons then report nothing.
  static ILocalWeaponPlayer* Current();
  // Not owned; the player clears it (null) when it goes.
  static void InstallCurrent(ILocalWeaponPlayer* player);
};

}  // namespace brimhold
