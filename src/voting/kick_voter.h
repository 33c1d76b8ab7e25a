#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "match/kick_record.h"
#include "platform/engine/component.h"
#include "platform/engine/event_slot.h"
#include "platform/engine/handle.h"
#include "platform/net/room_types.h"
#include "voting/kick_reason.h"
#include "voting/voter.h"

namespace brimhold {

// The kick vote of a match scene on its own voter: any player may call a vote to remove
// another with a reason; when enough players vote yes, the master client closes that
// player's connection and refuses them until the next round change. Kicked players are
// kept by user id, never by nickname, which anyone may take. The cooldown stamp is a room
// property, so it outlives the scene reload that follows a round change.
class KickVoter : public Component, public IKickRecord {
public:
  static KickVoter* Instance();

  static constexpr std::uint8_t instanceID = 1;
  static constexpr std::uint8_t KickeeData = 4;
  static constexpr std::uint8_t ReasonData = 5;
  static constexpr const char* VoteKickProperty = "VoteKick";

  using VoteStartEvent = std::function<void(const RoomMember* toKick, int starter, KickReason reason)>;
  using VoteEndEvent = std::function<void(const RoomMember* toKick, bool kicked)>;
  EventSlot<VoteStartEvent> OnVoteStart;
  EventSlot<VoteEndEvent> OnVoteEnd;

  int voteStarter = -1;
  std::set<std::string> kickedPlayers;

  Voter* GetVoter() const { return voter_.Get(); }
  bool CallVote(std::int32_t playerToKick, KickReason reason);
  // 40 % of the room's players, truncated.
  static int GetMinVotes();
  // Why the local player may not ask for a kick vote on that player now (the translated
  // notice), or none when it may.
  std::optional<std::string> KickRefusal(std::int32_t playerToKick) const;
  // Asks the local player to confirm a kick vote on that player, or shows why it cannot be.
  void KickPlayer(std::int32_t playerToKick, KickReason reason);

  bool WasKicked(const std::string& userId) const override { return kickedPlayers.contains(userId); }
  // Writes the room's cooldown stamp: the server time now.
  void MarkCooldownTime() override;
  // The room's cooldown stamp (server milliseconds), if any.
  static std::optional<std::int32_t> CooldownMark();

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void HandleVoteStart(int sender, const std::vector<Voter::CallVoteData>& entries);
  void HandleVoteEnd(const std::vector<Voter::PropertyWinner>& winners, bool findWinners);
  // The start data of a running kick vote when it holds a player and a known reason.
  static std::optional<std::pair<std::int32_t, KickReason>> ReadStartData(const PropertyTable& data);
  void Abort(const char* why);
  // Drops the counts of an earlier kick vote, so that they never decide this one.
  void ClearTally();

  Handle<Voter> voter_;
  std::optional<PropertyTable> startData_;
  Registration startListener_;
  Registration endListener_;
};

}  // namespace brimhold
