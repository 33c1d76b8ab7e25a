#pragma once

#include <span>
#include <unordered_map>

#include "rules/body_regions.h"
#include "rules/catalogue.h"

namespace brimhold::guard {

// The most one weapon can do to one player, from the catalogue: the damage of a single hit
// (the best ammunition, the strongest damage perk it can fit, the head's multiplier) and
// how many hits a second its fire rate allows (pellets and a bullet passing through two
// hit boxes included).
struct WeaponLimit {
  float maxHitDamage = 0;
  float hitsPerSecond = 0;
};

class WeaponLimits {
public:
  // What a hit without a weapon (weapon id -1) may deal: a whole life.
  static constexpr float UnarmedMaxHit = 100;
  static constexpr float UnarmedHitsPerSecond = 10;
  // Hit boxes one bullet can pass through on the same body.
  static constexpr float HitsPerBullet = 2;
  // Float rounding between the shooter's arithmetic and ours.
  static constexpr float DamageMargin = 1.01f;

  // regions: the hit boxes whose largest multiplier a single hit may carry.
  explicit WeaponLimits(const Catalogue& catalogue, std::span<const BodyRegion> regions = PlayerBodyRegions);
  // The limit of a weapon id; null for an id the catalogue does not have.
  const WeaponLimit* Find(int weaponId) const;

private:
  std::unordered_map<int, WeaponLimit> limits_;
  WeaponLimit unarmed_{UnarmedMaxHit, UnarmedHitsPerSecond};
};

}  // namespace brimhold::guard
