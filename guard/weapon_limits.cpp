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

}  // namespace

WeaponLimits::WeaponLimits(const Catalogue& catalogue, std::span<const BodyRegion> regions) {
  const float head = LargestMultiplier(regions);
  const float ammo = BestAmmunition(catalogue);
  for (const WeaponData& entry : catalogue.weapons) {
    const WeaponTemplateData& weapon = entry.Weapon();
    const float damagePerk = BestPerk(catalogue, weapon, PerkType::Damage, true);
    const float intervalPerk = BestPerk(catalogue, weapon, PerkType::FireRate, false);
    const float pellets = weapon.shotgun ? static_cast<float>(weapon.shotgun->shotsPerShell) : 1.0f;
    const float interval = std::max(weapon.fireRate * intervalPerk, 0.01f);
    limits_[entry.ID()] = {weapon.damage * ammo * damagePerk * head * DamageMargin, pellets * HitsPerBullet / interval};
  }
}

const WeaponLimit* WeaponLimits::Find(int weaponId) const {
  if (weaponId == -1) return &unarmed_;
  const auto found = limits_.find(weaponId);
  return found == limits_.end() ? nullptr : &found->second;
}

}  // namespace brimhold::guard
