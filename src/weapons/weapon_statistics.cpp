/*
 * Works out a weapon's effective figures from its authored values and what is fitted to it, and
 * gives access to its perk multipliers by type. The figures are computed afresh at each call and
 * leave the perk multipliers out. Perk reads and writes go through PerkMultiplier, so a new perk
 * type needs a case there, or it reads as 1 and its writes are dropped.
 */
#include <string>

#include "platform/log/log.h"
#include "weapons/weapon.h"

namespace brimhold {

float Weapon::Damage() const {
  // A negative weaponID means no weapon is set, so the loadout is not asked for ammunition;
  // without ammunition the factor is 1.
  const AmmunitionData* ammo = loadout_.weaponID >= 0 ? loadout_.Ammo() : nullptr;
  return Authored.damage * (ammo ? ammo->DamageMultiplier : 1.0f);
}

float Weapon::Penetration() const {
  const AmmunitionData* ammo = loadout_.weaponID >= 0 ? loadout_.Ammo() : nullptr;
  return Authored.penetrationMultiplier * (ammo ? ammo->MaxPenetration : 1.0f);
}

// fireRate is the gap between shots, hence the division: 20 damage every 0.1 s gives 200 per
// second.
float Weapon::DamagePerSecond() const { return Authored.fireRate > 0 ? Damage() / Authored.fireRate : 0.0f; }

float Weapon::AimTime() const { return Authored.smooth > 0 ? 1.0f / Authored.smooth : 0.0f; }

Vec2 Weapon::SensitivityMultiplier() const {
  return aimAttachment_ ? aimAttachment_->AimSensitivityMultiplier : Vec2{1.0f, 1.0f};
}

bool Weapon::UsesMuzzleFlash() const {
  for (const WeaponAttachmentData* fitted : attachments_)
    if (fitted->UseMuzzleFlash()) return true;
  return false;
}

// The multiplier a perk type sets; null for None, and for a number outside the
// enumeration (logged).
float* Weapon::PerkMultiplier(PerkType perk) {
  switch (perk) {
    case PerkType::None:
      return nullptr;
    case PerkType::Damage:
      return &DamageMultiplier;
    case PerkType::BulletSpeed:
      return &BulletSpeedMultiplier;
    case PerkType::MaxSpread:
      return &MaxSpreadMultiplier;
    case PerkType::BaseSpread:
      return &BaseSpreadMultiplier;
    case PerkType::SpreadPerShot:
      return &SpreadPerShotMultiplier;
    case PerkType::Zoom:
      return &ZoomMultiplier;
    case PerkType::FireRate:
      return &FireRateMultiplier;
    case PerkType::MaxAmmo:
      return &MaxAmmoMultiplier;
    case PerkType::ReloadTime:
      return &ReloadTimeMultiplier;
    case PerkType::AimedSensitivity:
      return &AimedSensitivityMultiplier;
    case PerkType::Recoil:
      return &RecoilMultiplier;
  }
  LogError("Unknown perk type " + std::to_string(static_cast<int>(perk)), WeaponName());
  return nullptr;
}

float Weapon::GetPerkValue(PerkType perk) const {
  // The cast lets the const getter share the switch; nothing is written through the pointer.
  const float* multiplier = const_cast<Weapon*>(this)->PerkMultiplier(perk);
  return multiplier ? *multiplier : 1.0f;
}

void Weapon::AssignPerkValue(PerkType perk, float value) {
  if (float* multiplier = PerkMultiplier(perk)) *multiplier = value;
}

// Repeated calls compound: 1.2 applied twice to 1 leaves 1.44. For None nothing changes.
void Weapon::MultiplyPerkValue(PerkType perk, float value) { AssignPerkValue(perk, GetPerkValue(perk) * value); }

}  // namespace brimhold
