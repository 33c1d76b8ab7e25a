/*
 * Runs a two-sided round: it seats the local player on a side, keeps the sides level and names the
 * winner from the team scores kept in the room. OnGameModeDiscovered picks the side and registers
 * for network callbacks, and ResetGameMode drops that registration again. In between, a changed
 * team property or a departure leads to KeepSidesEven, as does the local player's own death. A
 * client moves only its own player, while team scores are written by the master client.
 */
#include "modes/team_mode_logic.h"

#include "match/enum_utils.h"
#include "match/game_manager.h"
#include "match/local_actor.h"
#include "match/player_extensions.h"
#include "match/player_stats.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/team_helper.h"
#include "modes/team_balance.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/net/net_room.h"

namespace brimhold {

PlayerTeam* TeamModeLogic::ChangeTeam() {
  return SetTeam(TeamHelper::GetOurTeam() == Team::RGF ? Team::Marines : Team::RGF);
}

void TeamModeLogic::OnGameModeDiscovered() {
  const int marines = static_cast<int>(TeamHelper::GetPlayers(Team::Marines).size());
  const int rgf = static_cast<int>(TeamHelper::GetPlayers(Team::RGF).size());
  SetTeam(BalancedSide(rgf, marines, RandomSource::Current().Value()));
  callbacks_ = NetRoom::Current().AddCallbackTarget(*this);
}

void TeamModeLogic::ResetGameMode() {
  // The callbacks go first, so property changes and departures no longer trigger balancing until
  // the mode is discovered again.
  callbacks_.Reset();
  NetRoom& room = NetRoom::Current();
  PlayerExtensions::ResetStats(room.LocalPlayer());
  if (!room.IsMasterClient()) return;
  RoomExtensions::SetTeamScore(Team::Marines, 0);
  RoomExtensions::SetTeamScore(Team::RGF, 0);
}

std::string TeamModeLogic::GetWinner() {
  const int rgf = RoomExtensions::GetTeamScore(Team::RGF);
  const int marines = RoomExtensions::GetTeamScore(Team::Marines);
  if (rgf > marines) return std::string(GetDescription(Team::RGF));
  if (marines > rgf) return std::string(GetDescription(Team::Marines));
  return "Nobody";
}

void TeamModeLogic::OnPlayerDeath(int player, int killer, bool headshot, int weapon) {
  ModeLogic::OnPlayerDeath(player, killer, headshot, weapon);
  if (player != LocalActor::Number()) return;
  // Sides that went uneven while everyone was playing are evened out by the next death.
  KeepSidesEven();
}

void TeamModeLogic::OnCustomPropertiesChanged(const PropertyTable& changed) {
  if (!changed.Find(std::string(PropertyKeys::RGFScoreKey)) && !changed.Find(std::string(PropertyKeys::MarineScoreKey)))
    return;
  LogInfo("Team scores: RGF " + std::to_string(RoomExtensions::GetTeamScore(Team::RGF)) + ", Marines " +
          std::to_string(RoomExtensions::GetTeamScore(Team::Marines)));
}

void TeamModeLogic::OnPlayerPropertiesUpdate(const RoomMember&, const PropertyTable& changed) {
  if (changed.Find(std::string(PropertyKeys::TeamKey))) KeepSidesEven();
}

void TeamModeLogic::OnPlayerLeftRoom(const RoomMember&) { KeepSidesEven(); }

void TeamModeLogic::KeepSidesEven() {
  const GameManager* manager = GameManager::Instance();
  if (manager && manager->IsAlive()) return;
  NetRoom& room = NetRoom::Current();
  std::vector<SidedPlayer> players;
  for (const RoomMember& member : room.PlayerList())
    players.push_back({member.ActorNumber, TeamHelper::GetTeam(&member)});
  // With actors 1, 4 and 6 on RGF and 2 on Marines the sides are two apart, so the client of actor
  // 6 moves and leaves two against two; three against two is left alone.
  if (!MovesToBalance(players, room.LocalActorNumber())) return;
  LogInfo("The sides are uneven: moving to the other side");
  ChangeTeam();
}

void TDMLogic::OnPlayerDeath(int player, int killer, bool headshot, int weapon) {
  TeamModeLogic::OnPlayerDeath(player, killer, headshot, weapon);
  NetRoom& room = NetRoom::Current();
  // One client alone scores, or a death would add a point per client.
  if (!room.IsMasterClient()) return;
  const PlayerStats* stats = PlayerStats::Find(player);
  // The base call may already have switched the local player's side, so the team held in the stats
  // is preferred and the member's current team is the fallback.
  const Team side = stats ? stats->team : TeamHelper::GetTeam(room.FindPlayer(player));
  if (TeamHelper::PartOfTeam(side)) RoomExtensions::AddToTeamScore(EnumUtils::GetOtherTeam(side));
}

}  // namespace brimhold
