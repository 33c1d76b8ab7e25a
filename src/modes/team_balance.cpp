/*
 * Compares the head counts of the two sides, to place a newcomer and to name the one player who
 * switches; clients holding the same player list name the same one.
 */
#include "modes/team_balance.h"

namespace brimhold {

Team BalancedSide(int rgfPlayers, int marinePlayers, float draw) {
  if (rgfPlayers > marinePlayers) return Team::Marines;
  if (marinePlayers > rgfPlayers) return Team::RGF;
  return draw > 0.5f ? Team::Marines : Team::RGF;
}

bool MovesToBalance(const std::vector<SidedPlayer>& players, int local) {
  int rgf = 0;
  int marines = 0;
  for (const SidedPlayer& player : players) {
    rgf += player.team == Team::RGF;
    marines += player.team == Team::Marines;
  }
  // 3 against 2 is left alone; 4 against 2 moves one player.
  if (rgf - marines <= 1 && marines - rgf <= 1) return false;
  const Team larger = rgf > marines ? Team::RGF : Team::Marines;
  int highest = 0;
  for (const SidedPlayer& player : players)
    if (player.team == larger && player.actorNumber > highest) highest = player.actorNumber;
  return highest == local;
}

}  // namespace brimhold
