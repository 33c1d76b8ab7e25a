#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "match/team.h"
#include "platform/net/room_types.h"

namespace brimhold {

class PlayerStats;

// The local player's side, the sides of the room's players and who may damage whom.
struct TeamHelper {
  static Team GetOurTeam();
  // The player's "Team" property; None when absent (or for no player).
  static Team GetTeam(const RoomMember* player);
  // Writes the local player's "Team", then raises OnTeamSwitch.
  static void SetOurTeam(Team team);
  static void RemoveTeamAffiliation() { SetOurTeam(Team::None); }

  // True when the sides differ, or the first is All or None.
  static bool CanDamage(Team teamA, Team teamB);
  static bool CanDamage(const RoomMember& player, bool canDamageLocally);
  static bool LocalPlayerCanDamage(const PlayerStats& stats, bool canDamageLocally);
  static bool PartOfTeam(Team team) { return team == Team::RGF || team == Team::Marines; }

  // The room's players on that side, in the room's order.
  static std::vector<const RoomMember*> GetPlayers(Team team);
  // The nicknames, in list order, of every player whose integer property equals the
  // highest value among them; nothing for an empty list.
  static std::vector<std::string> FindPlayersWithHighestValue(const std::vector<const RoomMember*>& players,
                                                              std::string_view property);
};

}  // namespace brimhold
