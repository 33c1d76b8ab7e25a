#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event_slot.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"
#include "platform/net/value.h"

namespace brimhold {

// A room-wide vote. Any client starts it with an event; each player's choice is its own
// player property; the master client alone ends it and announces the winners, so every
// client gets the same result. Several voters of a scene are told apart by instanceID.
class Voter : public Component, public NetCallbacks {
public:
  static constexpr std::string_view Unselected = "uns";
  static constexpr std::uint8_t InstanceCode = 2;
  static constexpr std::uint8_t DataCode = 3;
  static constexpr std::uint8_t TimeStartedCode = 4;
  static constexpr std::uint8_t FindWinnersCode = 11;
  static constexpr std::string_view InstanceVoterCode = "i";
  static constexpr std::string_view EndVotingMethod = "EndVoting";
  static constexpr std::string_view RefreshVotingMethod = "RefreshVoting";

  struct CallVoteData {
    std::string Property;
    Value Data;
  };
  struct PropertyWinner {
    std::string Property;
    Value Winner;  // null: none
  };
  // Candidate → count, in the order the entries were created.
  using Tally = std::vector<std::pair<Value, int>>;
  struct Property {
    std::string Name;
    std::vector<Value> Candidates;
    Tally Votes;
    PropertyWinner GetPropertyWinner(Value winner) const { return {Name, std::move(winner)}; }
  };

  using VoteEnd = std::function<void(const std::vector<PropertyWinner>&, bool findWinners)>;
  using VoteStart = std::function<void(int starter, const std::vector<CallVoteData>&)>;
  using VoteRefresh = std::function<void(const std::string& property, const Tally& tally)>;
  EventSlot<VoteEnd> OnVoteEnd;
  EventSlot<VoteStart> OnVoteStart;
  EventSlot<VoteRefresh> OnVoteRefresh;

  float VoteTime = 15;
  bool MustHaveResult = false;
  bool IsVoting = false;
  int MinVotesForWinningCandidate = 0;
  int MaxStartVoteLimit = 0;
  float VotingCooldownTime = 0;
  std::vector<CallVoteData> VotingProperties;
  std::uint8_t instanceID = 0;
  std::vector<Property> registeredProperties;
  std::int32_t timeStartStamp = 0;
  PropertyTable votedPlayers;

  void RegisterProperty(Property property);
  bool StartVote(const std::vector<CallVoteData>& entries);
  bool CastVote(const std::string& property, const Value& value);
  void EndVoting() { EndVoting(true); }
  void EndVoting(bool findWinners);
  void RefreshVoting();

  int TimeLeft() const;
  bool CanVote(std::int32_t playerID) const;
  bool HasVoteLimit() const { return MaxStartVoteLimit > 0; }
  bool HasCooledDown() const;
  void MarkCooldownTime();
  void RemovePlayerData(std::int32_t playerID);
  // The room property of this voter's cooldown stamp.
  std::string cooldownProperty() const;

  Value GetRandomCandidate(const std::string& property) const;
  const CallVoteData* GetCallVoteData(const std::string& property) const;
  const Property* FindProperty(const std::string& name) const;
  Property* FindProperty(const std::string& name);

  static Value GetPlayerVote(const RoomMember& player, const std::string& property, Value defaultValue);
  static Tally GetVotes(const std::string& property, const std::vector<Value>& candidates, std::string_view unselected);
  static bool IsValidVote(const Value& vote, const std::vector<Value>& candidates);
  // Recounts a tally in place: every count to 0, then one per player vote.
  static void RefreshVotes(Tally& tally, const std::string& property, const std::vector<Value>& candidates);
  // The last entry with the highest count, or null when the tally is empty.
  static const std::pair<Value, int>* Leader(const Tally& tally);

  // The wire form of entries and winners: property names alternating with values.
  static Value Serialize(const std::vector<CallVoteData>& entries);
  static Value Serialize(const std::vector<PropertyWinner>& winners);
  static std::optional<std::vector<CallVoteData>> ReadCallVoteData(const Value& value);
  static std::optional<std::vector<PropertyWinner>> ReadWinners(const Value& value);

  void OnPlayerEnteredRoom(const RoomMember& player) override;
  void OnPlayerLeftRoom(const RoomMember& player) override;
  void OnMasterClientSwitched(const RoomMember& master) override;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender);
  void ReceiveVoteStart(const Value& payload, std::int32_t sender);
  void ReceiveVoteEnd(const Value& payload, std::int32_t sender);
  void ReceiveAlreadyVoted(const Value& payload, std::int32_t sender);
  bool StartAllowed(std::int32_t sender) const;
  bool EntriesRegistered(const std::vector<CallVoteData>& entries) const;
  std::vector<PropertyWinner> FindWinners();
  PropertyTable StartPayload(std::int32_t startTime) const;
  int StartCount(std::int32_t playerID) const;
  void ResetVote();
  static void CountInto(Tally& tally, const std::string& property, const std::vector<Value>& candidates,
                        std::string_view unselected);

  Registration callbacks_;
  Registration events_;
};

}  // namespace brimhold
