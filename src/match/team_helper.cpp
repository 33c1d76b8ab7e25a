/*
 * Reads players' sides from their room properties and answers who may damage whom. GetTeam turns
 * unusable values into None, and the lookups by side build on it. LocalPlayerCanDamage takes the
 * other side from PlayerStats instead, and only our own from the room.
 */
#include "match/team_helper.h"

#include "match/event_handler.h"
#include "match/player_extensions.h"
#include "match/player_stats.h"
#include "match/property_keys.h"
#include "platform/net/net_room.h"

namespace brimhold {

Team TeamHelper::GetOurTeam() { return GetTeam(NetRoom::Current().LocalPlayer()); }

Team TeamHelper::GetTeam(const RoomMember* player) {
  if (!player) return Team::None;
  const Value* value = player->CustomProperties.Find(std::string(PropertyKeys::TeamKey));
  const std::int32_t* raw = value ? value->As<std::int32_t>() : nullptr;
  // A missing key, a value of another type and an undeclared number such as 7 all end as None.
  if (!raw) return Team::None;
  const Team team = static_cast<Team>(*raw);
  return IsDeclared(team) ? team : Team::None;
}

// Team::None is stored as the number 3 and the key stays; GetTeam reads that the same as an absent
// key.
void TeamHelper::SetOurTeam(Team team) {
  PlayerExtensions::SetProperty(NetRoom::Current().LocalPlayer(), PropertyKeys::TeamKey, static_cast<int>(team));
  EventHandler::OnTeamSwitchEvent(team);
}

bool TeamHelper::CanDamage(Team teamA, Team teamB) {
  return teamA != teamB || teamA == Team::All || teamA == Team::None;
}

// All and None never count as allies, so two players without a side can damage each other. The
// flag lets the local player hit themselves even on a shared side.
bool TeamHelper::CanDamage(const RoomMember& player, bool canDamageLocally) {
  if (canDamageLocally && player.IsLocal) return true;
  const Team theirs = GetTeam(&player);
  return theirs != GetOurTeam() || theirs == Team::All || theirs == Team::None;
}

bool TeamHelper::LocalPlayerCanDamage(const PlayerStats& stats, bool canDamageLocally) {
  if (canDamageLocally && stats.IsLocal()) return true;
  const Team ours = GetOurTeam();
  return ours != stats.team || ours == Team::All || ours == Team::None;
}

// The pointers refer to the room's own entries, so use them before the player list changes.
std::vector<const RoomMember*> TeamHelper::GetPlayers(Team team) {
  std::vector<const RoomMember*> players;
  for (const RoomMember& member : NetRoom::Current().PlayerList())
    if (GetTeam(&member) == team) players.push_back(&member);
  return players;
}

std::vector<std::string> TeamHelper::FindPlayersWithHighestValue(const std::vector<const RoomMember*>& players,
                                                                 std::string_view property) {
  int highest = -1;
  for (const RoomMember* player : players)
    highest = std::max(highest, PlayerExtensions::GetIntegerProperty(player, property));
  // The second pass keeps ties: for values 3, 7 and 7, both holders of 7 are named.
  std::vector<std::string> names;
  for (const RoomMember* player : players)
    if (player && PlayerExtensions::GetIntegerProperty(player, property) == highest) names.push_back(player->NickName);
  return names;
}

}  // namespace brimhold
