#pragma once

#include <vector>

namespace brimhold {

// One authored gun-game ladder: the weapon ids a player climbs, one per kill.
struct GunGameLadderData {
  int id = 0;
  bool shuffle = true;  // the order is shuffled each time the ladder is published
  std::vector<int> weapons;
};

}  // namespace brimhold
