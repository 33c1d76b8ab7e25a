#pragma once

#include <string>

#include "platform/engine/handle.h"
#include "platform/math/quat.h"
#include "platform/physics/components/physics_listener.h"
#include "rules/weapon_template_data.h"
#include "weapons/projectile.h"
#include "weapons/projectile_info.h"

namespace brimhold {

// A thrown or launched explosive with a physics body. A timed grenade bounces and explodes
// when its fuse runs out; an impact projectile explodes where it first touches something
// other than its thrower, or goes after 15 seconds. Either way it is destroyed, never
// recycled. This plain one is the copy other players see: its explosion is only an effect.
class Grenade : public Projectile, public PhysicsListener {
public:
  static constexpr const char* CounterCall = "Counter";

  bool onHit = false;
  int timer = 10;  // seconds
  std::string explosion = "Explosion";
  std::string HitSound = "impact";
  float explosionRadius = 8.5f;  // handed to the explosion
  // The body that threw it: contacts with it never set it off.
  Handle<GameObject> Thrower;

  Grenade();
  // The fuse, the contact trigger and the radius a launcher throws with.
  void Author(const LauncherData& data);
  void SetUp(const ProjectileInfo& info) override;
  bool Exploded() const { return exploded_; }

protected:
  virtual void CreateExplosion(Vec3 position, Quat rotation);
  void OnExplosion();
  void OnCollisionEnter(const Collision& collision) override;
  // The explosion object of the template, placed; null when the template does not make one.
  GameObject* SpawnExplosion(Vec3 position, Quat rotation) const;

private:
  void Counter();
  bool IsThrower(const GameObject* object) const;

  bool exploded_ = false;
};

// The local player's grenade: its explosion damages the players in range.
class LocalGrenade : public Grenade, public ILocalProjectile {
public:
  LocalGrenade() { explosion = "LocalExplosion"; }

  using Grenade::SetUp;
  // The fuse in seconds.
  float SetUp(const LocalProjectileInfo& info) override;
  int WeaponName() const override { return weaponName_; }
  float ImpactForce() const override { return impactForce_; }
  float Damage() const override { return damage_; }

protected:
  void CreateExplosion(Vec3 position, Quat rotation) override;

private:
  int weaponName_ = 0;
  float impactForce_ = 0;
  float damage_ = 0;
};

}  // namespace brimhold
