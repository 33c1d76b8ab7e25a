#pragma once

#include <map>
#include <vector>

#include "rules/ammunition_data.h"
#include "rules/weapon_attachment_data.h"
#include "rules/weapon_data.h"
#include "util/shop_attribute_data.h"

namespace brimhold {

// The statistic rows the shop compares, over every definition of the inventory (ids to
// items). Weapon rows come from the templates, whose perk multipliers are all 1 and which
// carry no ammunition type.
std::vector<ShopAttributeData> WeaponShopStatistics(const std::map<int, WeaponData>& weapons);
std::vector<ShopAttributeData> AmmunitionShopStatistics(const std::map<int, AmmunitionData>& ammunition);
// One row per perk type the shop shows, in the enumeration's order; attachments without the
// perk stay out of its row.
std::vector<ShopAttributeData> AttachmentShopStatistics(const std::map<int, WeaponAttachmentData>& attachments);

}  // namespace brimhold
