#include "modes/ffa_logic.h"

#include "equipment/class_items.h"
#include "match/local_actor.h"
#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "match/team_helper.h"
#include "platform/engine/clock.h"
#include "platform/log/log.h"
#include "platform/net/net_room.h"
#include "util/text_format.h"

namespace brimhold {

FFALogic::FFALogic() {
  mode = GameMode::FFA;
  teams.push_back(PlayerTeam{});
  teams.back().team = Team::All;
  canChangeTeams = false;
  useDeployMenu = true;
}

std::vector<WeaponLoadout> FFALogic::GetWeaponLoadout() { return ClassItems::GetUserLoadout(); }

int FFALogic::GetSpawnWeapon() { return ClassItems::GetPrimaryWeapon(); }

bool FFALogic::CanRespawn() { return Time::Current().HasReached(nextRespawnTime_); }

PlayerTeam* FFALogic::ChangeTeam() {
  LogError("Changing teams is not implemented in free-for-all");
  return nullptr;
}

void FFALogic::OnGameModeDiscovered() { SetTeam(Team::All); }

void FFALogic::ResetGameMode() { PlayerExtensions::ResetStats(NetRoom::Current().LocalPlayer()); }

std::string FFALogic::GetWinner() {
  std::vector<const RoomMember*> players;
  for (const RoomMember& member : NetRoom::Current().PlayerList()) players.push_back(&member);
  const std::vector<std::string> best = TeamHelper::FindPlayersWithHighestValue(players, PropertyKeys::ScoreKey);
  if (best.empty()) return "Nobody";
  return utility::ToStringArray(best);
}

void FFALogic::OnPlayerDeath(int player, int, bool, int) {
  if (player == LocalActor::Number()) nextRespawnTime_ = Time::Current().time() + respawnTime;
}

}  // namespace brimhold
