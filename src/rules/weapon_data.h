#pragma once

#include <utility>

#include "rules/weapon_template_data.h"

namespace brimhold {

// The catalogue entry of one weapon: its first-person template and its price. The game
// identifies a definition by the template's weapon id.
class WeaponData {
public:
  static constexpr int DefaultCost = 3500;

  WeaponData() = default;
  WeaponData(WeaponTemplateData weaponTemplate, int cost) : weapon_(std::move(weaponTemplate)), cost_(cost) {}

  int ID() const { return weapon_.WeaponID; }
  int Cost() const { return cost_; }
  const WeaponTemplateData& Weapon() const { return weapon_; }

private:
  WeaponTemplateData weapon_;
  int cost_ = DefaultCost;
};

}  // namespace brimhold
