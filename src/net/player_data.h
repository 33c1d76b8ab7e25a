#pragma once

#include "match/team.h"
#include "platform/net/value.h"

namespace brimhold {

// The instantiation data of a player object: starting health (float), the weapon id shown
// first (int32) and the Team (int32), in that order.
struct PlayerData {
  static ValueArray GetData(float health, int weapon, Team team);
  // False, with health 100, weapon 0 and RGF, when the data is not such an array (or its
  // health is not a number, or its team not a side).
  static bool TryGetValues(const ValueArray& data, float& health, int& weapon, Team& team);
};

}  // namespace brimhold
