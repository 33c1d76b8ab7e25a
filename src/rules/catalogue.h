#pragma once

#include <vector>

#include "rules/ammunition_data.h"
#include "rules/gun_game_ladder_data.h"
#include "rules/inventory_lists.h"
#include "rules/weapon_attachment_data.h"
#include "rules/weapon_data.h"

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
