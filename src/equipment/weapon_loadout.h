#pragma once

#include <vector>

namespace brimhold {

// One weapon as the player carries it into a life: which weapon, which ammunition, the
// rounds loaded and in reserve (-1: the weapon's own) and the fitted attachments.
struct WeaponLoadout {
  int weaponId = -1;
  int ammunitionId = -1;
  int loaded = -1;
  int reserve = -1;
  std::vector<int> attachmentIds;
};

}  // namespace brimhold
