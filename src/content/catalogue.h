#pragma once

#include <vector>

#include "equipment/inventory_lists.h"
#include "weapons/ammunition_data.h"
#include "weapons/weapon_attachment_data.h"
#include "weapons/weapon_data.h"

namespace brimhold {

// The authored weapon catalogue as read from data/: every definition, ammunition type (the
// first is the default) and attachment, and the inventory's id lists.
struct Catalogue {
  std::vector<WeaponData> weapons;
  std::vector<AmmunitionData> ammunition;
  std::vector<WeaponAttachmentData> attachments;
  InventoryLists lists;
};

}  // namespace brimhold
