#pragma once

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace brimhold {

// One shot handed to a projectile: how long it lives, where it left the muzzle, how far
// it strays and how fast it flies (metres per second).
struct ProjectileInfo {
  float LifeTime = 0;
  Vec3 FirePosition;
  Vec2 Inaccuracy;
  float ProjectileSpeed = 0;

  ProjectileInfo() = default;
  ProjectileInfo(Vec3 firePoint, Vec2 weaponInaccuracy, float bulletProjectileSpeed, float lifetime)
      : LifeTime(lifetime),
        FirePosition(firePoint),
        Inaccuracy(weaponInaccuracy),
        ProjectileSpeed(bulletProjectileSpeed) {}
};

// A shot of the local player, which deals damage: the weapon, its damage and push, how
// much it loses at every surface it crosses, and whether hits on scenery leave an impact.
struct LocalProjectileInfo : ProjectileInfo {
  float PenetrationMultiplier = 1;
  bool CreateImpact = false;
  int WeaponID = 0;
  float Damage = 0;
  float ImpactForce = 0;

  LocalProjectileInfo() = default;
  LocalProjectileInfo(Vec3 firePoint, Vec2 weaponInaccuracy, float bulletSpeed, int weaponID, float damage,
                      float impactForce, float penetrationMultiplier)
      : ProjectileInfo(firePoint, weaponInaccuracy, bulletSpeed, 0),
        PenetrationMultiplier(penetrationMultiplier),
        WeaponID(weaponID),
        Damage(damage),
        ImpactForce(impactForce) {}
};

// What every local, damage-dealing projectile does with a shot: take it and answer its
// flight time, the time other players' copies of it take to land.
class ILocalProjectile {
public:
  virtual ~ILocalProjectile() = default;
  virtual int WeaponName() const = 0;
  virtual float ImpactForce() const = 0;
  virtual float Damage() const = 0;
  virtual float SetUp(const LocalProjectileInfo& info) = 0;
};

}  // namespace brimhold
