#pragma once

#include <string>

#include "weapons/projectile_info.h"
#include "weapons/weapon.h"

namespace brimhold {

class GrenadeAnimation;

// A weapon whose shot throws a grenade from the pool: while the fire button is held it
// winds up for WeaponDelay, then throws and reports the throw to the other players, who
// see a harmless copy leave from the same place.
class Launcher : public Weapon {
public:
  std::string Projectile = "LocalGrenade";  // the grenade template

  float WeaponDelay() const;
  const LocalProjectileInfo& BulletInfo();
  // The wind-up plays over WeaponDelay, which the throw waits for.
  void OnShotBegin() override;
  void OnShotFire(Vec2 spread) override;
  void FireProjectile();

protected:
  void Update() override;

private:
  GrenadeAnimation* GrenadeDriver();

  bool bulletInfoMade_ = false;
  bool driverLookedUp_ = false;
  GrenadeAnimation* grenadeAnimation_ = nullptr;
  LocalProjectileInfo bulletInfo_;
  Vec3 thrownFrom_;
  Quat thrownTowards_ = Quat::Identity();
};

// The launcher values of a definition, or the standard ones.
const LauncherData& LauncherValues(const WeaponTemplateData& data);

}  // namespace brimhold
