/*
 * Builds the shop's comparison rows by handing GetProductSelectionData a row name, a function that
 * reads one number from an item, a slider type and a flag. Weapon and ammunition rows are fixed
 * lists, while attachment rows are generated by walking the perk enumeration. Nothing is kept
 * between calls, so each call works from the map it is given.
 */
#include "weapons/shop_statistics.h"

#include "util/product_selection.h"

namespace brimhold {
namespace {

using utility::GetProductSelectionData;

// Adds the two ends of the hip spread, so a base of 1 and a maximum of 3 give 4. The aim row
// divides this same sum, which keeps it in step with the hip row.
float HipSpread(const WeaponData& data) {
  const SpreadData& spread = data.Weapon().spread;
  return spread.hipBaseSpread + spread.hipMaxSpread;
}

}  // namespace

// fireRate is the interval between shots, not shots per second, which is why dps divides by it: 20
// damage at 0.1 gives 200.
std::vector<ShopAttributeData> WeaponShopStatistics(const std::map<int, WeaponData>& weapons) {
  constexpr auto Linear = SliderValueType::Linear;
  // An empty template has no round missing, so a one-round-at-a-time reload shows its start
  // and finish only: the authored reload time in every case.
  return {
      GetProductSelectionData(
          weapons, "fire-rate", [](const WeaponData& w) { return w.Weapon().fireRate; }, Linear, true),
      GetProductSelectionData(
          weapons, "reload-time", [](const WeaponData& w) { return w.Weapon().magazine.reloadTime; }, Linear, true),
      GetProductSelectionData(weapons, "hip-accuracy", HipSpread, Linear, true),
      GetProductSelectionData(
          weapons, "aim-accuracy",
          [](const WeaponData& w) { return HipSpread(w) / w.Weapon().spread.aimedAccuracyDivisor; }, Linear, true),
      GetProductSelectionData(
          weapons, "damage", [](const WeaponData& w) { return w.Weapon().damage; }, Linear, false),
      GetProductSelectionData(
          weapons, "dps", [](const WeaponData& w) { return w.Weapon().damage / w.Weapon().fireRate; }, Linear, false),
  };
}

std::vector<ShopAttributeData> AmmunitionShopStatistics(const std::map<int, AmmunitionData>& ammunition) {
  return {
      GetProductSelectionData(
          ammunition, "damage", [](const AmmunitionData& a) { return a.DamageMultiplier; }, SliderValueType::Fixed,
          false),
      GetProductSelectionData(
          ammunition, "max-penetration", [](const AmmunitionData& a) { return a.MaxPenetration; },
          SliderValueType::Fixed, true),
  };
}

std::vector<ShopAttributeData> AttachmentShopStatistics(const std::map<int, WeaponAttachmentData>& attachments) {
  using PerkType = WeaponAttachmentData::PerkType;
  std::vector<ShopAttributeData> rows;
  // The index is cast straight to PerkType, so the enumerators must run from 0 without gaps, in
  // the order of the names table.
  for (std::size_t i = 0; i < EnumNames<PerkType>::names.size(); ++i) {
    const auto type = static_cast<PerkType>(i);
    if (!WeaponAttachmentData::ShowPerkType(type)) continue;
    rows.push_back(GetProductSelectionData(
        attachments, WeaponAttachmentData::GetPerkTypeTranslation(type),
        [type](const WeaponAttachmentData& a) { return a.GetPerkValue(type); }, SliderValueType::Fixed, false));
  }
  return rows;
}

}  // namespace brimhold
