#pragma once

#include <string>

#include "weapons/projectile_info.h"
#include "weapons/weapon.h"

namespace brimhold {

// A weapon that swings: each press makes one short-range probe, a slow bullet that finds
// what lies along its path within its reach and lands half a fire interval after the press.
class Knife : public Weapon {
public:
  static constexpr float ProbeSpeed = 25;
  static constexpr float ProbePenetration = 2;

  std::string Bullet = "LocalBullet";  // the probe template

  const LocalProjectileInfo& BulletInfo();
  void OnShotFire(Vec2 spread) override;

protected:
  void Update() override;

private:
  bool bulletInfoMade_ = false;
  LocalProjectileInfo bulletInfo_;
};

}  // namespace brimhold
