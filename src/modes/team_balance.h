#pragma once

#include <vector>

#include "match/team.h"

namespace brimhold {

// One player as the side balance sees it.
struct SidedPlayer {
  int actorNumber = 0;
  Team team = Team::None;
};

// The side a newcomer joins: the smaller one; on equal counts the draw in [0, 1] decides,
// Marines above one half.
Team BalancedSide(int rgfPlayers, int marinePlayers, float draw);

// When two players choose a side at the same moment they may both take the same one. The
// sides are then more than one player apart and exactly one player moves: the one with the
// highest actor number on the larger side. True when that is `local`. Players without a side
// count for neither.
bool MovesToBalance(const std::vector<SidedPlayer>& players, int local);

}  // namespace brimhold
