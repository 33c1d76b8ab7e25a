#pragma once

#include <vector>

#include "rules/gun_game_ladder_data.h"

namespace brimhold {

class Weapon;

// One gun-game ladder: the weapons every player climbs, one step per kill.
class GunGameWeapons {
public:
  explicit GunGameWeapons(const GunGameLadderData& data) : weapons(data.weapons), id(data.id), shuffle(data.shuffle) {}

  std::vector<int> weapons;  // weapon ids
  int id = 0;
  bool shuffle = true;

  int WinningKills() const { return static_cast<int>(weapons.size()); }

  // The ids in this round's order: shuffled in place first when the ladder shuffles.
  std::vector<int> GetIDList();
  // The catalogue's weapon at that step of the published order; null below 0 (logged) and
  // at or past the end.
  Weapon* GetWeapon(int kills) const;
  // The id at that step of the published order ("GGGuns"); 0 when nothing is published.
  int GetCurrentWeapon(int kills) const;
};

}  // namespace brimhold
