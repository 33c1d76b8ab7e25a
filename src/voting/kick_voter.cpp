/*
 * Runs a vote on removing one player by driving the Voter component beside it. A call goes out as
 * a property table naming the player and the reason; when the voter reports the start, the table
 * is checked and kept, and when it reports the end, the kept table tells whom the result concerns.
 * Clients that see a successful vote record the user id, while the master client alone closes the
 * connection. Awake has to find the voter before OnEnable can subscribe to it.
 */
#include "voting/kick_voter.h"

#include <algorithm>

#include "localisation/language_helper.h"
#include "match/room_extensions.h"
#include "match/scene_instance.h"
#include "platform/log/log.h"
#include "platform/net/net_room.h"
#include "util/text_sanitiser.h"
#include "util/utility_ui.h"

namespace brimhold {

KickVoter* KickVoter::Instance() { return SceneInstance<KickVoter>::Get(); }

void KickVoter::Awake() {
  SceneInstance<KickVoter>::Set(this);
  IKickRecord::InstallCurrent(this);
  Voter* voter = GetComponent<Voter>();
  if (!voter) return;
  voter->instanceID = instanceID;
  voter->VoteTime = 15;
  voter->MustHaveResult = false;
  voter->MaxStartVoteLimit = 1;
  voter->VotingCooldownTime = 60;
  // The ballot offers true for yes and false for no; HandleVoteEnd reads the winner back as a
  // bool.
  voter->RegisterProperty({VoteKickProperty, {Value(true), Value(false)}, {}});
  voter_ = voter;
}

void KickVoter::OnEnable() {
  if (Voter* voter = voter_.Get()) {
    startListener_ = voter->OnVoteStart.Add(
        [this](int sender, const std::vector<Voter::CallVoteData>& entries) { HandleVoteStart(sender, entries); });
    endListener_ = voter->OnVoteEnd.Add([this](const std::vector<Voter::PropertyWinner>& winners, bool findWinners) {
      HandleVoteEnd(winners, findWinners);
    });
  }
}

void KickVoter::OnDisable() {
  startListener_.Reset();
  endListener_.Reset();
}

// Integer arithmetic, multiplied before it is divided: 5 players give 20 / 10 = 2, 4 give 16 / 10
// = 1, and 2 give 8 / 10 = 0, which is why the callers here raise the result to at least 1.
int KickVoter::GetMinVotes() { return static_cast<int>(NetRoom::Current().PlayerList().size()) * 4 / 10; }

bool KickVoter::CallVote(std::int32_t playerToKick, KickReason reason) {
  Voter* voter = voter_.Get();
  if (!voter) return false;
  PropertyTable data;
  data.Set(KickeeData, playerToKick);
  // ReadStartData accepts the reason only as this byte type and the player only as a 32-bit
  // integer, so writer and reader must change together.
  data.Set(ReasonData, static_cast<std::uint8_t>(reason));
  voter->MinVotesForWinningCandidate = std::max(1, GetMinVotes());
  return voter->StartVote({{VoteKickProperty, data}});
}

// The checks run in order and the first that fails supplies the notice; a missing voter reads the
// same as a missing player.
std::optional<std::string> KickVoter::KickRefusal(std::int32_t playerToKick) const {
  const Voter* voter = voter_.Get();
  if (!voter || !NetRoom::Current().FindPlayer(playerToKick)) return LanguageHelper::GetTranslation("err_noplayer");
  if (voter->IsVoting) return LanguageHelper::GetTranslation("err_alrvoting");
  if (!voter->CanVote(NetRoom::Current().LocalActorNumber())) return LanguageHelper::GetTranslation("err_votelimit");
  if (!voter->HasCooledDown())
    return LanguageHelper::GetTranslation("err_nocool") + ": " +
           std::to_string(static_cast<int>(voter->VotingCooldownTime));
  return std::nullopt;
}

void KickVoter::KickPlayer(std::int32_t playerToKick, KickReason reason) {
  if (const std::optional<std::string> refusal = KickRefusal(playerToKick)) {
    UtilityUI::ShowNotification(*refusal);
    return;
  }
  // Not null: KickRefusal would have returned a refusal above if this lookup failed.
  const RoomMember* player = NetRoom::Current().FindPlayer(playerToKick);
  const std::string question =
      LanguageHelper::GetTranslation("voteconfirm") + " <color=red>" + SanitizeText(player->NickName) + "</color>?";
  UtilityUI::ShowConfirm(question,
                         [handle = Handle<KickVoter>(this), playerToKick, reason] {
                           // The answer comes later, when this component may be gone or another
                           // vote running, so the handle is resolved now and CallVote's result
                           // checked.
                           KickVoter* self = handle.Get();
                           if (!self || !self->CallVote(playerToKick, reason))
                             UtilityUI::ShowNotification(LanguageHelper::GetTranslation("err_alrvoting"));
                         },
                         {});
}

std::optional<std::pair<std::int32_t, KickReason>> KickVoter::ReadStartData(const PropertyTable& data) {
  const Value* kickee = data.Find(KickeeData);
  const Value* reason = data.Find(ReasonData);
  if (!kickee || !reason || !kickee->As<std::int32_t>() || !reason->As<std::uint8_t>()) return std::nullopt;
  // The reason arrives as a byte: anything past the last reason is corrupt, not a reason.
  if (*reason->As<std::uint8_t>() > static_cast<std::uint8_t>(KickReason::Other)) return std::nullopt;
  return std::pair{*kickee->As<std::int32_t>(), static_cast<KickReason>(*reason->As<std::uint8_t>())};
}

void KickVoter::Abort(const char* why) {
  LogError(why);
  if (Voter* voter = voter_.Get()) voter->EndVoting(false);
}

void KickVoter::HandleVoteStart(int sender, const std::vector<Voter::CallVoteData>& entries) {
  // Cleared before the checks, so a rejected start leaves no data of an earlier vote for
  // HandleVoteEnd to act on.
  startData_.reset();
  if (entries.size() != 1 || entries[0].Property != VoteKickProperty) return Abort("Corrupt vote start data!");
  const PropertyTable* data = entries[0].Data.As<PropertyTable>();
  if (!data) return Abort("Voting data null!");
  const auto start = ReadStartData(*data);
  if (!start) return Abort("Voting data corrupt!");
  const RoomMember* toKick = NetRoom::Current().FindPlayer(start->first);
  if (!toKick) {
    LogInfo("Couldn't find player to kick");
    if (Voter* voter = voter_.Get()) voter->EndVoting(false);
    return;
  }
  startData_ = *data;
  ClearTally();
  // The master client decides with the threshold of the room as it is now; never with no ballot.
  voter_->MinVotesForWinningCandidate = std::max(1, GetMinVotes());
  voteStarter = sender;
  OnVoteStart.Raise(toKick, sender, start->second);
}

void KickVoter::HandleVoteEnd(const std::vector<Voter::PropertyWinner>& winners, bool findWinners) {
  const std::optional<PropertyTable> data = std::exchange(startData_, std::nullopt);
  if (!findWinners) {
    voteStarter = -1;
    OnVoteEnd.Raise(nullptr, false);
    return;
  }
  if (winners.size() != 1 || winners[0].Property != VoteKickProperty) {
    LogError("Corrupt winner array!");
    return;
  }
  const auto start = data ? ReadStartData(*data) : std::nullopt;
  const RoomMember* toKick = start ? NetRoom::Current().FindPlayer(start->first) : nullptr;
  const bool* yes = winners[0].Winner.As<bool>();
  const bool kicked = yes && *yes;
  // The player may have left during the vote: then nobody is recorded or disconnected, yet
  // listeners still hear kicked as true, with a null player.
  if (kicked && toKick) {
    // An empty id is not stored, since WasKicked would then match everyone without an id.
    if (!toKick->UserId.empty()) kickedPlayers.insert(toKick->UserId);
    if (NetRoom::Current().IsMasterClient()) NetRoom::Current().CloseConnection(toKick->ActorNumber);
  }
  ClearTally();
  OnVoteEnd.Raise(toKick, kicked);
  // Reset after the event, so listeners can still read who started the vote.
  voteStarter = -1;
}

void KickVoter::ClearTally() {
  if (Voter* voter = voter_.Get())
    if (Voter::Property* property = voter->FindProperty(VoteKickProperty)) property->Votes.clear();
}

void KickVoter::MarkCooldownTime() {
  if (Voter* voter = voter_.Get()) voter->MarkCooldownTime();
}

std::optional<std::int32_t> KickVoter::CooldownMark() {
  // With instanceID 1 the property key is "1end": to_string promotes the byte to int and writes it
  // as a number.
  const Value stamp = RoomExtensions::GetProperty(std::to_string(instanceID) + "end", Value());
  const std::int32_t* ms = stamp.As<std::int32_t>();
  return ms ? std::optional<std::int32_t>(*ms) : std::nullopt;
}

}  // namespace brimhold
