#pragma once

#include <vector>

#include "content/gun_game_ladder_data.h"
#include "equipment/inventory_lists.h"
#include "weapons/ammunition_data.h"
#include "weapons/weapon_attachment_data.h"
#include "weapons/weapon_data.h"

namespace brimhold {

// The authored weapon catalogue as read from data/: every definition, ammunition type (the
// first is the default) and attachment, the inventory's id lists and the gun-game ladders.
struct Catalogue {
  std::vector<WeaponData> weapons;
  std::vector<AmmunitionData> ammunition;
  std::vector<WeaponAttachmentData> attachments;
  InventoryLists lists;
  std::vector<GunGameLadderData> ladders;
};

}  // namespace brimhold
