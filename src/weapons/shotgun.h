#pragma once

#include "weapons/gun.h"

namespace brimhold {

// A gun whose shot is several pellets, each straying further than the last.
class Shotgun : public Gun {
public:
  int ShotsPerShell() const { return ShotgunValues().shotsPerShell; }
  float ShotgunBulletLife() const { return ShotgunValues().shotgunBulletLife; }

  // The pellets; the flight time reported is the shotgun's own, not the pellets'.
  float FireBullet(Vec2 spread) override;

private:
  const ShotgunData& ShotgunValues() const { return Authored.shotgun ? *Authored.shotgun : standardShotgun_; }

  ShotgunData standardShotgun_;
};

}  // namespace brimhold
