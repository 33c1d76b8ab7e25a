/*
 * Puts the player on the single side All and, for the result, asks TeamHelper which room members
 * hold the highest score.
 */
#include "modes/ffa_logic.h"

#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "match/team_helper.h"
#include "platform/log/log.h"
#include "platform/net/net_room.h"
#include "util/text_format.h"

namespace brimhold {

PlayerTeam* FFALogic::ChangeTeam() {
  LogError("Changing teams is not implemented in free-for-all");
  return nullptr;
}

void FFALogic::OnGameModeDiscovered() { SetTeam(Team::All); }

void FFALogic::ResetGameMode() { PlayerExtensions::ResetStats(NetRoom::Current().LocalPlayer()); }

std::string FFALogic::GetWinner() {
  std::vector<const RoomMember*> players;
  for (const RoomMember& member : NetRoom::Current().PlayerList()) players.push_back(&member);
  // The result is a list because several players may share the top score; their names are joined
  // into one string.
  const std::vector<std::string> best = TeamHelper::FindPlayersWithHighestValue(players, PropertyKeys::ScoreKey);
  if (best.empty()) return "Nobody";
  return utility::ToStringArray(best);
}

}  // namespace brimhold
