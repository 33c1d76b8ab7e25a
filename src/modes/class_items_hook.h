#pragma once

#include <functional>
#include <vector>

#include "equipment/weapon_loadout.h"

namespace brimhold {

// Where the modes get the local player's class loadout from. The class loadouts install
// their answers here for the current client; until then a player spawns with no weapon
// (-1) and an empty loadout.
struct ClassItemsHook {
  std::function<std::vector<WeaponLoadout>()> userLoadout;
  std::function<int()> primaryWeapon;

  static ClassItemsHook& Current();
  static std::vector<WeaponLoadout> GetUserLoadout();
  static int GetPrimaryWepaon();
};

}  // namespace brimhold
