/*
 * Turns the catalogue into upper bounds on what a weapon's hit can do, worked out once in the
 * constructor and then looked up by weapon id. Where ammunition, attachments or hit boxes vary,
 * the value that favours the shooter most is taken, so an honest hit with any loadout stays within
 * the limit.
 */
#include "guard/weapon_limits.h"

#include <algorithm>

namespace brimhold::guard {
namespace {

using PerkType = WeaponAttachmentData::PerkType;

float BestAmmunition(const Catalogue& catalogue) {
  float best = 1;
  for (const AmmunitionData& ammo : catalogue.ammunition) best = std::max(best, ammo.DamageMultiplier);
  return best;
}

// The perk value of the weapon's attachments that favours the shooter most: the largest
// (damage) or the smallest (the interval between shots), and 1 when none changes it.
float BestPerk(const Catalogue& catalogue, const WeaponTemplateData& weapon, PerkType type, bool largest) {
  // Perks are compared, not multiplied together: intervals of 0.8 and 0.9 give 0.8. Starting at 1
  // means a perk that only worsens the weapon, such as an interval of 1.2, leaves the bound alone.
  float best = 1;
  auto consider = [&](int attachmentId) {
    for (const WeaponAttachmentData& attachment : catalogue.attachments) {
      if (attachment.ID() != attachmentId) continue;
      for (const auto& perk : attachment.Perks())
        if (perk.Type == type) best = largest ? std::max(best, perk.PerkValue) : std::min(best, perk.PerkValue);
    }
  };
  for (const AttachmentTypeIds& slot : weapon.AllAttachments)
    for (int id : slot.Options) consider(id);
  for (int id : weapon.ExistingAttachments) consider(id);
  return best;
}

// The bound for hits not marked as headshots, which is why head regions are skipped.
float LargestBodyMultiplier(std::span<const BodyRegion> regions) {
  float largest = 1;
  for (const BodyRegion& region : regions)
    if (!region.partOfHead) largest = std::max(largest, region.multiplier);
  return largest;
}

// Seconds from the trigger to the hit: a bullet's life, or a launcher's wind-up and its
// projectile's fuse or life.
float FlightSeconds(const WeaponTemplateData& weapon) {
  if (!weapon.launcher) return GunData::BulletLifeSeconds;
  const float flight =
      weapon.launcher->onHit ? LauncherData::ImpactProjectileLifeSeconds : static_cast<float>(weapon.launcher->timer);
  return weapon.launcher->weaponDelay + flight;
}

}  // namespace

WeaponLimits::WeaponLimits(const Catalogue& catalogue, std::span<const BodyRegion> regions, float maxSpeed) {
  const float head = LargestMultiplier(regions);
  const float body = LargestBodyMultiplier(regions);
  const float ammo = BestAmmunition(catalogue);
  for (const WeaponData& entry : catalogue.weapons) {
    const WeaponTemplateData& weapon = entry.Weapon();
    const float damage = weapon.damage * ammo * BestPerk(catalogue, weapon, PerkType::Damage, true) * DamageMargin;
    const float intervalPerk = BestPerk(catalogue, weapon, PerkType::FireRate, false);
    const float speedPerk = BestPerk(catalogue, weapon, PerkType::BulletSpeed, true);
    // A shotgun shell of 8 pellets counts as 8 * 2 = 16 hits; with 0.5 s between shots that allows
    // 32 hits a second.
    const float hitsPerShot = weapon.launcher  ? PlayersPerBlast
                              : weapon.shotgun ? static_cast<float>(weapon.shotgun->shotsPerShell) * HitsPerBullet
                                               : HitsPerBullet;
    // The floor keeps the division below from meeting zero when the catalogue gives no fire
    // interval.
    const float interval = std::max(weapon.fireRate * intervalPerk, 0.01f);
    const float flight = FlightSeconds(weapon);
    // A launcher's hit starts where its projectile ends up, and the shooter may have moved
    // meanwhile: (20 + 10) m/s for 3 s plus 2 m gives 92 m. A gun's hit starts at the shooter.
    const float origin =
        weapon.launcher ? (weapon.projectileSpeed * speedPerk + maxSpeed) * flight + MuzzleMetres : MuzzleMetres;
    // For a launcher the reach is measured from the blast, so it is the explosion radius and not
    // the weapon's range.
    const float reach = weapon.launcher ? weapon.launcher->explosionRadius : weapon.maxRange;
    // The order follows WeaponLimit's fields, headshot damage first; flight goes from seconds to
    // whole milliseconds.
    limits_[entry.ID()] = {damage * head, damage * body, hitsPerShot / interval,
                           origin,        reach,         static_cast<std::uint32_t>(flight * 1000)};
  }
}

const WeaponLimit* WeaponLimits::Find(int weaponId) const {
  const auto found = limits_.find(weaponId);
  return found == limits_.end() ? nullptr : &found->second;
}

}  // namespace brimhold::guard
