/*
 * Runs a vote over network events and player properties, with the master client deciding the
 * result. StartVote and EndVoting only send events; the voting state changes when ReceiveVoteStart
 * and ReceiveVoteEnd handle them, on the sender as on the others. In between, players write their
 * choices into their own player properties, and tallies are rebuilt by reading those properties.
 * Clients schedule the end for themselves, but EndVoting does nothing except on the master, so a
 * new master can take over. Properties must be registered before a vote that names them, or the
 * start is refused.
 */
#include "voting/voter.h"

#include <algorithm>
#include <cstdlib>

#include "match/network_event.h"
#include "match/player_extensions.h"
#include "match/room_extensions.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_messaging.h"
#include "platform/net/net_room.h"
#include "rules/event_codes.h"
#include "util/log_utils.h"

namespace brimhold {
namespace {

bool IsUnselected(const Value& vote) {
  const std::string* text = vote.As<std::string>();
  return text && *text == Voter::Unselected;
}

// The names are looked up by variant index, so their order must match the order of Value's
// alternatives.
std::string TypeName(const Value& value) {
  static constexpr const char* names[] = {"Null",     "Boolean",  "Byte",     "Int32",      "Single",
                                          "String",   "Vector2",  "Vector3",  "Quaternion", "Int32[]",
                                          "String[]", "Object[]", "Hashtable"};
  return names[value.Get().index()];
}

// Reads name, value, name, value. One bad name or an odd length rejects the whole list: 4 items
// give two entries, 3 give nullopt. An empty array is rejected too.
template <class Entry, class Make> std::optional<std::vector<Entry>> ReadPairs(const Value& value, Make make) {
  const ValueArray* items = value.As<ValueArray>();
  if (!items || items->empty() || items->size() % 2 != 0) return std::nullopt;
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < items->size(); i += 2) {
    const std::string* name = (*items)[i].As<std::string>();
    if (!name) return std::nullopt;
    entries.push_back(make(*name, (*items)[i + 1]));
  }
  return entries;
}

// The member pointer selects which field follows each name, so both entry types share one layout.
// No entries give an empty array, which ReadPairs does not accept back.
template <class Entry, class Field> Value WritePairs(const std::vector<Entry>& entries, Field field) {
  ValueArray items;
  for (const Entry& entry : entries) {
    items.push_back(entry.Property);
    items.push_back(entry.*field);
  }
  return items;
}

}  // namespace

// ---- lifecycle ----

void Voter::Awake() {
  // The timers find these methods by name, so both must be registered before a vote schedules
  // them. A timed end takes the overload without arguments and therefore looks for winners.
  RegisterInvokable(std::string(EndVotingMethod), [this] { EndVoting(); });
  RegisterInvokable(std::string(RefreshVotingMethod), [this] { RefreshVoting(); });
}

void Voter::OnEnable() {
  callbacks_ = NetRoom::Current().AddCallbackTarget(*this);
  events_ = NetMessaging::Current().AddEventCallback(
      [this](std::uint8_t code, const Value& payload, std::int32_t sender) { OnEvent(code, payload, sender); });
}

void Voter::OnDisable() {
  callbacks_.Reset();
  events_.Reset();
}

// Names are not checked for duplicates; FindProperty returns the first match, so a second
// registration of a name is never reached through it.
void Voter::RegisterProperty(Property property) { registeredProperties.push_back(std::move(property)); }

// ---- starting ----

bool Voter::StartVote(const std::vector<CallVoteData>& entries) {
  // These checks spare a useless event; receivers repeat them in StartAllowed. A true result means
  // the start was sent, not that this client's start is the one that runs.
  if (IsVoting || !HasCooledDown()) return false;
  if (HasVoteLimit() && !CanVote(NetRoom::Current().LocalActorNumber())) {
    LogError("Tried to vote when past the limit!");
    return false;
  }
  for (const CallVoteData& entry : entries) {
    if (FindProperty(entry.Property)) continue;
    LogError("Property " + entry.Property + " is not registered! Aborting voting.");
    return false;
  }
  if (entries.empty()) return false;
  const PropertyTable payload = [&] {
    PropertyTable table;
    table.Set(DataCode, Serialize(entries));
    table.Set(InstanceCode, instanceID);
    table.Set(TimeStartedCode, NetConnection::Current().ServerTimestamp());
    return table;
  }();
  SendNetworkEvent(EventCodes::VoteStart, payload, {ReceiverGroup::All, {}, EventCaching::DoNotCache},
                   [this](std::uint8_t code, const Value& p, std::int32_t sender) { OnEvent(code, p, sender); });
  return true;
}

// Describes the vote already running, under the same keys as StartVote, so a newcomer reads it
// through ReceiveVoteStart like any other start.
PropertyTable Voter::StartPayload(std::int32_t startTime) const {
  PropertyTable table;
  table.Set(DataCode, Serialize(VotingProperties));
  table.Set(InstanceCode, instanceID);
  table.Set(TimeStartedCode, startTime);
  return table;
}

// When several clients start at once, the first start to arrive sets IsVoting and the later ones
// stop here. The sender has to be a known player only when starts are limited.
bool Voter::StartAllowed(std::int32_t sender) const {
  if (IsVoting || !HasCooledDown()) return false;
  if (!HasVoteLimit()) return true;
  const RoomMember* player = NetRoom::Current().FindPlayer(sender);
  if (!player) {
    LogWarning("Null player tried to start a vote!");
    return false;
  }
  if (!CanVote(sender)) {
    LogWarning("Player " + EscapeForLog(player->NickName) + " tried to start a vote past his limit!");
    return false;
  }
  return true;
}

// The emptiness test is needed because all_of is true for an empty list.
bool Voter::EntriesRegistered(const std::vector<CallVoteData>& entries) const {
  return !entries.empty() && std::all_of(entries.begin(), entries.end(), [&](const CallVoteData& entry) {
    return !entry.Property.empty() && FindProperty(entry.Property);
  });
}

void Voter::ReceiveVoteStart(const Value& payload, std::int32_t sender) {
  const PropertyTable* table = payload.As<PropertyTable>();
  const Value* id = table ? table->Find(InstanceCode) : nullptr;
  // An event for another voter is normal and is dropped silently. A missing or mistyped id passes
  // on, to be logged as corrupt below.
  if (id && id->As<std::uint8_t>() && *id->As<std::uint8_t>() != instanceID) return;
  if (!StartAllowed(sender)) return;
  const Value* data = table ? table->Find(DataCode) : nullptr;
  const Value* started = table ? table->Find(TimeStartedCode) : nullptr;
  std::optional<std::vector<CallVoteData>> entries = data ? ReadCallVoteData(*data) : std::nullopt;
  if (!id || !id->As<std::uint8_t>() || !started || !started->As<std::int32_t>() || !entries ||
      !EntriesRegistered(*entries)) {
    utility::LogCorruptNetworkEvent(EventCodes::VoteStart, payload, sender);
    return;
  }
  // Starts are counted here, on arrival, so refused or malformed ones do not use up the sender's
  // limit.
  votedPlayers.Set(sender, StartCount(sender) + 1);
  VotingProperties = std::move(*entries);
  IsVoting = true;
  timeStartStamp = *started->As<std::int32_t>();
  // TimeLeft returns 0 unless IsVoting is set, and it reads timeStartStamp, so both are assigned
  // first. With a VoteTime of 15 and a start 4000 ms old, the end is scheduled in 11 seconds.
  Invoke(std::string(EndVotingMethod), static_cast<float>(TimeLeft()));
  const std::int32_t now = NetConnection::Current().ServerTimestamp();
  // Subtracting as unsigned keeps the comparison right when the server clock wraps: a start at
  // 2147483647 and a now of -2147483648 differ by -1, so the start is 1 ms old and not ahead.
  if (static_cast<std::int32_t>(static_cast<std::uint32_t>(timeStartStamp) - static_cast<std::uint32_t>(now)) > 0) {
    timeStartStamp = now;
    LogWarning("Received timestamp for voter with id " + std::to_string(instanceID) +
               " contained server timestamp value greater than current server timestamp");
  }
  // Other players' votes arrive as property changes that raise no event here, so the tallies have
  // to be polled.
  InvokeRepeating(std::string(RefreshVotingMethod), 1, 1);
  // Raised last because a listener may cast a vote at once, and CastVote needs IsVoting and
  // VotingProperties in place.
  OnVoteStart.Raise(sender, VotingProperties);
}

// ---- casting and counting ----

bool Voter::CastVote(const std::string& property, const Value& value) {
  if (!IsVoting) {
    LogError("Cant vote right now! Trying to vote for property " + property);
    return false;
  }
  const Property* registered = FindProperty(property);
  // The property must be part of the running vote as well as registered; a registered one that
  // this vote does not cover is refused.
  if (!GetCallVoteData(property) || !registered) {
    LogError("Could not find property " + property);
    return false;
  }
  if (!IsValidVote(value, registered->Candidates)) {
    LogError("Invalid vote! " + value.ToString() + ", Type: " + TypeName(value));
    return false;
  }
  // A player holds one value per property, so voting again replaces the earlier choice and voting
  // Unselected withdraws it.
  PlayerExtensions::SetProperty(NetRoom::Current().LocalPlayer(), property, value);
  RefreshVoting();
  return true;
}

void Voter::RefreshVoting() {
  for (const CallVoteData& entry : VotingProperties) {
    Property* property = FindProperty(entry.Property);
    if (!property) continue;
    RefreshVotes(property->Votes, property->Name, property->Candidates);
    OnVoteRefresh.Raise(property->Name, property->Votes);
  }
}

void Voter::RefreshVotes(Tally& tally, const std::string& property, const std::vector<Value>& candidates) {
  // Counts are zeroed and entries kept, so their order survives recounts. Leader breaks ties by
  // that order, and clearing the tally would let it change with the player list.
  for (auto& entry : tally) entry.second = 0;
  CountInto(tally, property, candidates, Unselected);
}

Voter::Tally Voter::GetVotes(const std::string& property, const std::vector<Value>& candidates,
                             std::string_view unselected) {
  Tally tally;
  CountInto(tally, property, candidates, unselected);
  return tally;
}

void Voter::CountInto(Tally& tally, const std::string& property, const std::vector<Value>& candidates,
                      std::string_view unselected) {
  for (const RoomMember& player : NetRoom::Current().PlayerList()) {
    // The default makes a player who has never voted look the same as one who withdrew.
    const Value vote = GetPlayerVote(player, property, Value(std::string(unselected)));
    const std::string* text = vote.As<std::string>();
    if (vote.IsNull() || (text && *text == unselected)) continue;
    // Only values new to the tally are checked against the candidates. Votes A, B, A on an empty
    // tally give A 2 and B 1.
    auto found = std::find_if(tally.begin(), tally.end(), [&](const auto& entry) { return entry.first == vote; });
    if (found != tally.end())
      ++found->second;
    else if (IsValidVote(vote, candidates))
      tally.emplace_back(vote, 1);
  }
}

Value Voter::GetPlayerVote(const RoomMember& player, const std::string& property, Value defaultValue) {
  return PlayerExtensions::GetProperty(&player, property, std::move(defaultValue));
}

// An empty candidate list means that any value may be voted for.
bool Voter::IsValidVote(const Value& vote, const std::vector<Value>& candidates) {
  return candidates.empty() || IsUnselected(vote) ||
         std::find(candidates.begin(), candidates.end(), vote) != candidates.end();
}

const std::pair<Value, int>* Voter::Leader(const Tally& tally) {
  const std::pair<Value, int>* leader = nullptr;
  // The comparison lets a later entry win a tie: with A 2 and B 2 the leader is B.
  for (const auto& entry : tally)
    if (!leader || entry.second >= leader->second) leader = &entry;
  return leader;
}

// ---- ending ----

std::vector<Voter::PropertyWinner> Voter::FindWinners() {
  std::vector<PropertyWinner> winners;
  for (const CallVoteData& entry : VotingProperties) {
    Property* property = FindProperty(entry.Property);
    if (!property) continue;
    // Recounted here so that votes cast since the last timed refresh are included.
    RefreshVotes(property->Votes, property->Name, property->Candidates);
    Value winner;
    // A leader below the minimum leaves the winner null: with a minimum of 3, a leader with 2
    // votes does not win. The random candidate is used only when the tally has no entries.
    if (const auto* leader = Leader(property->Votes)) {
      if (leader->second >= MinVotesForWinningCandidate) winner = leader->first;
    } else if (MustHaveResult) {
      LogInfo("Getting random candidate: " + property->Name);
      winner = GetRandomCandidate(property->Name);
    }
    winners.push_back(property->GetPropertyWinner(std::move(winner)));
  }
  return winners;
}

// Clients that are not the master also get here when their timer fires, and stop. The master's own
// state stays as it is until the event it sends comes back through ReceiveVoteEnd.
void Voter::EndVoting(bool findWinners) {
  if (!NetRoom::Current().IsMasterClient()) return;
  LogInfo(std::string("Master client ending voting. findWinners: ") + (findWinners ? "True" : "False"));
  PropertyTable payload;
  if (findWinners) payload.Set(DataCode, Serialize(FindWinners()));
  payload.Set(FindWinnersCode, findWinners);
  payload.Set(InstanceCode, instanceID);
  SendNetworkEvent(EventCodes::VoteEnd, payload, {ReceiverGroup::All, {}, EventCaching::DoNotCache},
                   [this](std::uint8_t code, const Value& p, std::int32_t sender) { OnEvent(code, p, sender); });
}

void Voter::ReceiveVoteEnd(const Value& payload, std::int32_t sender) {
  // Checked before anything changes: a forged end must not cancel this client's own end.
  const PropertyTable* table = payload.As<PropertyTable>();
  const Value* id = table ? table->Find(InstanceCode) : nullptr;
  if (id && id->As<std::uint8_t>() && *id->As<std::uint8_t>() != instanceID) return;
  // The IsVoting test also drops a second end for the same vote, so listeners hear of each vote's
  // end once.
  if (sender != NetRoom::Current().MasterClientActor() || !IsVoting) return;
  if (!id || !id->As<std::uint8_t>()) {
    utility::LogCorruptNetworkEvent(EventCodes::VoteEnd, payload, sender);
    return;
  }
  // The table cannot be null here, since a valid id was found in it. A missing or mistyped flag
  // reads as false, and unreadable winners become an empty list.
  const Value* flag = table->Find(FindWinnersCode);
  const bool findWinners = flag && flag->As<bool>() && *flag->As<bool>();
  const Value* data = table->Find(DataCode);
  const std::vector<PropertyWinner> winners =
      data ? ReadWinners(*data).value_or(std::vector<PropertyWinner>{}) : std::vector<PropertyWinner>{};
  // An end can come before this client's own timer fires. Left scheduled, that timer could cut
  // short a following vote.
  CancelInvoke(std::string(EndVotingMethod));
  // State is cleared and the cooldown stamped before listeners run, so they see a finished vote.
  // The winners are a separate list and survive the reset.
  ResetVote();
  MarkCooldownTime();
  OnVoteEnd.Raise(winners, findWinners);
}

// Each client withdraws its own choices, as they would otherwise be counted in the next vote on
// the same property. The names come from VotingProperties, so it is cleared only after the loop.
void Voter::ResetVote() {
  PropertyTable reset;
  for (const CallVoteData& entry : VotingProperties) reset.Set(entry.Property, std::string(Unselected));
  if (!reset.Empty() && NetRoom::Current().InRoom()) NetRoom::Current().SetPlayerProperties(reset);
  VotingProperties.clear();
  IsVoting = false;
  CancelInvoke(std::string(RefreshVotingMethod));
}

// ---- time, limits and cooldown ----

int Voter::TimeLeft() const {
  if (!IsVoting) {
    LogWarning("TimeLeft accessed when not voting");
    return 0;
  }
  const std::int32_t elapsedMs =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(NetConnection::Current().ServerTimestamp()) -
                                static_cast<std::uint32_t>(timeStartStamp));
  // Whole seconds are dropped from the elapsed time: 4900 ms counts as 4, leaving 11 of 15. The
  // absolute value treats a stamp slightly ahead of this clock as time already used, and the clamp
  // stops an overdue vote from going negative.
  const int left = static_cast<int>(VoteTime) - std::abs(elapsedMs / 1000);
  return std::clamp(left, 0, static_cast<int>(VoteTime));
}

// A player without an entry, or with one that is not an Int32, has started no votes.
int Voter::StartCount(std::int32_t playerID) const {
  const Value* count = votedPlayers.Find(playerID);
  return count && count->As<std::int32_t>() ? *count->As<std::int32_t>() : 0;
}

// With a limit of 2, counts 0 and 1 may start and 2 may not.
bool Voter::CanVote(std::int32_t playerID) const { return !HasVoteLimit() || StartCount(playerID) < MaxStartVoteLimit; }

// The id is part of the key so that voters in one room keep separate stamps; id 2 gives "2end".
std::string Voter::cooldownProperty() const { return std::to_string(instanceID) + "end"; }

bool Voter::HasCooledDown() const {
  if (VotingCooldownTime <= 0) return true;
  const std::int32_t stamp = RoomExtensions::GetInt(cooldownProperty(), 0);
  const std::int32_t sinceMs = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(NetConnection::Current().ServerTimestamp()) - static_cast<std::uint32_t>(stamp));
  // The full cooldown must have passed and a little more: with 30 seconds and a stamp of 10000, a
  // clock of 40000 is refused and 40001 is accepted.
  return std::abs(static_cast<double>(sinceMs)) / 1000.0 > VotingCooldownTime;
}

// Room properties are the master client's to write; the others read its stamp.
void Voter::MarkCooldownTime() {
  if (VotingCooldownTime <= 0 || !NetRoom::Current().IsMasterClient()) return;
  RoomExtensions::SetProperty(cooldownProperty(), NetConnection::Current().ServerTimestamp());
}

void Voter::RemovePlayerData(std::int32_t playerID) { votedPlayers.Remove(playerID); }

// ---- lookups ----

Value Voter::GetRandomCandidate(const std::string& property) const {
  // An unknown property or one without candidates gives a null value, which callers must be ready
  // for.
  const Property* registered = FindProperty(property);
  if (!registered || registered->Candidates.empty()) return {};
  const int index = RandomSource::Current().Range(0, static_cast<int>(registered->Candidates.size()));
  return registered->Candidates[static_cast<std::size_t>(index)];
}

const Voter::CallVoteData* Voter::GetCallVoteData(const std::string& property) const {
  auto found = std::find_if(VotingProperties.begin(), VotingProperties.end(),
                            [&](const CallVoteData& entry) { return entry.Property == property; });
  return found == VotingProperties.end() ? nullptr : &*found;
}

// The pointer refers into registeredProperties, so registering another property can invalidate it.
const Voter::Property* Voter::FindProperty(const std::string& name) const {
  auto found = std::find_if(registeredProperties.begin(), registeredProperties.end(),
                            [&](const Property& property) { return property.Name == name; });
  return found == registeredProperties.end() ? nullptr : &*found;
}

Voter::Property* Voter::FindProperty(const std::string& name) {
  // Casting const away is valid because this overload runs on a non-const Voter, whose properties
  // are not const either.
  return const_cast<Property*>(static_cast<const Voter*>(this)->FindProperty(name));
}

// ---- wire form ----

Value Voter::Serialize(const std::vector<CallVoteData>& entries) { return WritePairs(entries, &CallVoteData::Data); }

Value Voter::Serialize(const std::vector<PropertyWinner>& winners) {
  return WritePairs(winners, &PropertyWinner::Winner);
}

// Only the shape and the names are checked here. Whether the properties are registered is left to
// EntriesRegistered.
std::optional<std::vector<Voter::CallVoteData>> Voter::ReadCallVoteData(const Value& value) {
  return ReadPairs<CallVoteData>(value, [](const std::string& name, const Value& data) {
    return CallVoteData{name, data};
  });
}

std::optional<std::vector<Voter::PropertyWinner>> Voter::ReadWinners(const Value& value) {
  return ReadPairs<PropertyWinner>(value, [](const std::string& name, const Value& winner) {
    return PropertyWinner{name, winner};
  });
}

// ---- the network ----

void Voter::OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) {
  // The callback gets events meant for other systems too; other codes fall through without effect.
  if (code == EventCodes::VoteStart)
    ReceiveVoteStart(payload, sender);
  else if (code == EventCodes::VoteEnd)
    ReceiveVoteEnd(payload, sender);
  else if (code == EventCodes::SendAlreadyVotedData)
    ReceiveAlreadyVoted(payload, sender);
}

void Voter::ReceiveAlreadyVoted(const Value& payload, std::int32_t sender) {
  const PropertyTable* table = payload.As<PropertyTable>();
  const Value* id = table ? table->Find(std::string(InstanceVoterCode)) : nullptr;
  if (id && id->As<std::uint8_t>() && *id->As<std::uint8_t>() != instanceID) return;
  // Start counts decide who may start a vote: only the master client's are taken.
  if (sender != NetRoom::Current().MasterClientActor() || !id || !id->As<std::uint8_t>()) {
    utility::LogCorruptNetworkEvent(EventCodes::SendAlreadyVotedData, payload, sender);
    return;
  }
  PropertyTable counts;
  // The table mixes counts under actor numbers with the voter id under a string key. Keeping only
  // Int32 keys with Int32 values drops the id and anything else.
  for (const PropertyTable::Entry& entry : table->Entries()) {
    const auto* actor = std::get_if<std::int32_t>(&entry.key.Get());
    if (actor && entry.value.As<std::int32_t>()) counts.Set(*actor, entry.value);
  }
  // The received counts replace the local ones and are not added to them, so both sides agree
  // afterwards.
  votedPlayers = std::move(counts);
}

void Voter::OnPlayerEnteredRoom(const RoomMember& player) {
  if (!NetRoom::Current().IsMasterClient()) return;
  const RaiseEventOptions toNewcomer{ReceiverGroup::All, {player.ActorNumber}, EventCaching::DoNotCache};
  // The start must go out before the counts. On arrival it adds one to the master's count, which
  // the full table then overwrites; counts sent first could show the master at its limit and make
  // the newcomer refuse the start.
  if (IsVoting)
    NetMessaging::Current().RaiseEvent(EventCodes::VoteStart, StartPayload(NetConnection::Current().ServerTimestamp()),
                                       toNewcomer);
  if (!HasVoteLimit() || votedPlayers.Empty()) return;
  // The receiver needs the id to match the table to its voter. It stays in votedPlayers after the
  // first send, where StartCount never sees it because it looks up actor numbers.
  if (!votedPlayers.Contains(std::string(InstanceVoterCode)))
    votedPlayers.Set(std::string(InstanceVoterCode), instanceID);
  NetMessaging::Current().RaiseEvent(EventCodes::SendAlreadyVotedData, votedPlayers, toNewcomer);
}

void Voter::OnPlayerLeftRoom(const RoomMember& player) {
  if (HasVoteLimit()) RemovePlayerData(player.ActorNumber);
}

void Voter::OnMasterClientSwitched(const RoomMember&) {
  if (!IsVoting || !NetRoom::Current().IsMasterClient()) return;
  LogInfo("We are the new master client in the middle of voting!");
  // A pending timer will end the vote by itself. If none is left, it already fired while this
  // client was not the master and did nothing, so the vote has to be ended now or it would stay
  // open.
  if (IsInvoking(std::string(EndVotingMethod))) return;
  LogInfo("Good thing we came in time! Because we'd finished voting and needed to find winners");
  EndVoting(true);
}

}  // namespace brimhold
