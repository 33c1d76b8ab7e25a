#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "rules/body_regions.h"
#include "rules/catalogue.h"
#include "rules/movement_rules.h"

namespace brimhold::guard {

// The most one weapon can do, from the catalogue: the damage of a single hit (the best
// ammunition, the strongest damage perk it can fit, and the head's multiplier only for a
// headshot), how many hits a second its fire rate allows (pellets, a bullet passing through
// two hit boxes and a blast reaching several players included), how far from the shooter
// a hit may start (the muzzle; for a launcher, where its projectile can fly), how far from
// there it reaches its victim, and how long after the shooter put it away its hit may land.
struct WeaponLimit {
  float maxHitDamage = 0;   // with a headshot
  float maxBodyDamage = 0;  // without
  float hitsPerSecond = 0;
  float originMetres = 0;
  float reachMetres = 0;
  std::uint32_t flightMs = 0;
};

class WeaponLimits {
public:
  // Hit boxes one bullet can pass through on the same body.
  static constexpr float HitsPerBullet = 2;
  // Players one blast may reach at once.
  static constexpr float PlayersPerBlast = 8;
  // Float rounding between the shooter's arithmetic and ours.
  static constexpr float DamageMargin = 1.01f;
  // A shot starts at the shooter's eyes or muzzle.
  static constexpr float MuzzleMetres = 2;

  // regions: the hit boxes whose multipliers a single hit may carry; maxSpeed: how fast the
  // shooter may move while its projectile flies.
  explicit WeaponLimits(const Catalogue& catalogue, std::span<const BodyRegion> regions = PlayerBodyRegions,
                        float maxSpeed = PlayerMovementRules.runSpeed);
  // The limit of a weapon id; null for an id the catalogue does not have (-1, no weapon,
  // included: only falls deal damage without one, and they hurt nobody else).
  const WeaponLimit* Find(int weaponId) const;

private:
  std::unordered_map<int, WeaponLimit> limits_;
};

}  // namespace brimhold::guard
