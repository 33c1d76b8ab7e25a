#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "weapons/weapon_data.h"

namespace brimhold {

// One shot of another player, as its owner relayed it.
struct RemoteShot {
  Vec2 spread;
  std::int32_t bulletsLeft = 0;
  std::int32_t totalClipAmmo = 0;
  Vec3 firePosition;
  Quat fireRotation = Quat::Identity();
  float projectileLife = 0;
};

// The model of a weapon in another player's hands, one template per weapon id.
// This is the part the inventory needs (which definition it shows); the remote
// shot and the drop come with the remote weapons.
class NetworkWeapon : public Component {
public:
  const WeaponData* SourceWeapon = nullptr;

  void UpdateWeapon(const WeaponData* newWeapon) { SourceWeapon = newWeapon; }
  // The definition's weapon id, or -1 without a definition.
  int WeaponID() const { return SourceWeapon ? SourceWeapon->ID() : -1; }

  // Stand-in for the remote shot: the model keeps the last shot and counts them.
  void Fire(const RemoteShot& shot) {
    lastShot = shot;
    ++shotsFired;
  }
  const RemoteShot& LastShot() const { return lastShot; }
  int ShotsFired() const { return shotsFired; }

private:
  RemoteShot lastShot;
  int shotsFired = 0;
};

}  // namespace brimhold
