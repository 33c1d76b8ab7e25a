/*
 * Decides who owns an ammunition type; with an empty query a sold type counts as locked.
 */
#include "rules/ammunition_data.h"

namespace brimhold {

bool AmmunitionData::IsUnlocked(const BoughtItemQuery& boughtItem) const {
  if (!IsSold()) return true;
  return boughtItem && boughtItem(PurchaseType::Ammo, ID);
}

}  // namespace brimhold
