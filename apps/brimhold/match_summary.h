#pragma once

#include "platform/engine/registration.h"

#include <map>
#include <string>

#include "match/game_mode.h"
#include "platform/engine/event_slot.h"
#include "platform/json/json.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"

namespace brimhold {

// What this client saw of the match when the game stops: room, map, mode, round, the team
// scores in a team mode and, for every player in the room, the number, name, side, kills,
// deaths, score, the kits they dropped and, in gun game, the step of the ladder; and for each
// weapon by its name the hits, damage and kills. Kills and kit drops are every player's (the
// room tells every client of them); hits and damage are those this client applied: its own
// player's, and those its player took. The rounds are
// counted from the one the client joined in: each new round after a countdown is one more.
// The room's last state is kept as it changes, so a game that leaves the room as it stops
// still tells what it saw there.
class MatchSummary : public NetCallbacks {
public:
  MatchSummary();  // follows the current client's bus and room
  ~MatchSummary() override;
  MatchSummary(const MatchSummary&) = delete;
  MatchSummary& operator=(const MatchSummary&) = delete;

  // The room as it is, or as it last was once it has been left.
  Json Build() const;
  // Writes the summary as one JSON object; false, with the reason in error, when the file
  // cannot be written.
  bool WriteTo(const std::string& path, std::string& error) const;

  void OnJoinedRoom() override { Keep(); }
  void OnPlayerEnteredRoom(const RoomMember&) override { Keep(); }
  void OnPlayerLeftRoom(const RoomMember&) override { Keep(); }
  void OnRoomPropertiesUpdate(const PropertyTable&) override { Keep(); }
  void OnPlayerPropertiesUpdate(const RoomMember&, const PropertyTable&) override { Keep(); }

private:
  struct WeaponUse {
    int hits = 0;
    int kills = 0;
    float damage = 0;
  };
  Json Current() const;
  Json PlayerEntry(const RoomMember& member, GameMode mode) const;
  Json Weapons() const;
  void Keep();
  void OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender);
  void CountKill(const Value& payload);

  int round_ = 1;
  bool countdown_ = false;
  // Before last_, which is first built from them.
  std::map<std::string, WeaponUse> weapons_;  // by weapon name
  std::map<int, int> kitDrops_;               // by actor number
  Json last_;
  Registration phaseListener_;
  Registration damageListener_;
  Registration events_;
  Registration callbacks_;
};

}  // namespace brimhold
