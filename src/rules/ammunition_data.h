#pragma once

#include <string>

#include "rules/catalogue_lookups.h"

namespace brimhold {

// One ammunition type. `visual` names the model shown in the shop; a type without one is not
// sold and so is owned by everyone.
struct AmmunitionData {
  static constexpr int DefaultCost = 3500;

  std::string Name;
  float DamageMultiplier = 1.0f;  // multiplies the damage of every weapon loaded with it
  float MaxPenetration = 1.0f;    // multiplies the weapon's penetration
  int ID = 0;
  int Cost = DefaultCost;
  std::string visual;

  bool IsSold() const { return !visual.empty(); }
  bool IsUnlocked(const BoughtItemQuery& boughtItem) const;
};

}  // namespace brimhold
