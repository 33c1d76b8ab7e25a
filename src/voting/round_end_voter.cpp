/*
 * Turns the countdown phase into a vote and the vote's result into the next round. Awake sets up
 * the Voter found on the same object and fills its candidate lists, and it must run before
 * OnEnable, which subscribes to that Voter only if the handle is already set. From then on events
 * drive everything: the phase event starts the vote, the start event may cast votes or call the
 * vote off, and the end event reads the winners and applies them on this client.
 */
#include "voting/round_end_voter.h"

#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/round_timer.h"
#include "match/scene_instance.h"
#include "platform/context/client_context.h"
#include "platform/encoding/enum_names.h"
#include "platform/log/log.h"
#include "platform/net/net_room.h"
#include "voting/round_end_result.h"

namespace brimhold {
namespace {

struct RandomVoting {
  bool on = false;
};

// A winner that is present but null counts as missing. The pointer refers into the given list and
// lasts only as long as it does.
const Value* WinnerOf(const std::vector<Voter::PropertyWinner>& winners, const std::string& property) {
  for (const Voter::PropertyWinner& winner : winners)
    if (winner.Property == property && !winner.Winner.IsNull()) return &winner.Winner;
  return nullptr;
}

}  // namespace

RoundEndVoter* RoundEndVoter::Instance() { return SceneInstance<RoundEndVoter>::Get(); }

bool& RoundEndVoter::VoteAtRandom() { return ClientContext::Current().Get<RandomVoting>().on; }

void RoundEndVoter::Awake() {
  SceneInstance<RoundEndVoter>::Set(this);
  Voter* voter = GetComponent<Voter>();
  if (!voter) return;
  voter->instanceID = instanceID;
  voter->VoteTime = 15;
  voter->MustHaveResult = true;
  // A limit that is not positive switches off start counting in HasVoteLimit, and a cooldown that
  // is not positive makes HasCooledDown return true at once.
  voter->MaxStartVoteLimit = -1;
  voter->VotingCooldownTime = -1;
  std::vector<Value> scenes;
  for (const std::string& scene : GameManager::GetRoomScenes()) scenes.emplace_back(scene);
  // Modes are stored as bytes because ReadRoundEndChoice accepts a mode winner only in that type.
  std::vector<Value> modes;
  for (std::size_t mode = 0; mode < EnumNames<GameMode>::names.size(); ++mode)
    modes.emplace_back(static_cast<std::uint8_t>(mode));
  voter->RegisterProperty({LevelNameProperty, std::move(scenes), {}});
  voter->RegisterProperty({GameModeProperty, std::move(modes), {}});
  voter_ = voter;
}

void RoundEndVoter::OnEnable() {
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState phase) { OnPhase(phase); });
  if (Voter* voter = voter_.Get()) {
    startListener_ = voter->OnVoteStart.Add([this](int, const std::vector<Voter::CallVoteData>&) { OnVoteStart(); });
    endListener_ = voter->OnVoteEnd.Add([this](const std::vector<Voter::PropertyWinner>& winners, bool findWinners) {
      OnVoteEnd(winners, findWinners);
    });
  }
}

void RoundEndVoter::OnDisable() {
  phaseListener_.Reset();
  startListener_.Reset();
  endListener_.Reset();
}

void RoundEndVoter::OnPhase(RoundState phase) {
  if (phase != RoundState::Countdown) return;
  if (Voter* voter = voter_.Get()) voter->StartVote({{LevelNameProperty, Value()}, {GameModeProperty, Value()}});
}

void RoundEndVoter::OnVoteStart() {
  const RoundTimer* timer = RoundTimer::Instance();
  // A start can arrive once the countdown is over. The master then ends the vote without winners,
  // which OnVoteEnd ignores, so no round is loaded.
  if (NetRoom::Current().IsMasterClient() && (!timer || timer->RoundPhase != RoundState::Countdown)) {
    voter_->EndVoting(false);
    return;
  }
  if (VoteAtRandom()) CastRandomVotes();
}

void RoundEndVoter::CastRandomVotes() {
  Voter& voter = *voter_;
  for (const char* property : {LevelNameProperty, GameModeProperty})
    voter.CastVote(property, voter.GetRandomCandidate(property));
}

void RoundEndVoter::OnVoteEnd(const std::vector<Voter::PropertyWinner>& winners, bool findWinners) {
  if (!findWinners || !voter_) return;
  const RoundEndChoice choice = ReadRoundEndChoice(*voter_, winners);
  LogInfo("Round-end vote: next map " + choice.scene + ", mode " + std::string(ToString(choice.mode)));
  ApplyRoundEndResult(choice.mode, choice.scene);
}

RoundEndChoice ReadRoundEndChoice(const Voter& voter, const std::vector<Voter::PropertyWinner>& winners) {
  const Value* scene = WinnerOf(winners, RoundEndVoter::LevelNameProperty);
  const Value* mode = WinnerOf(winners, RoundEndVoter::GameModeProperty);
  // These outlive the checks below because scene and mode may point at them until the choice is
  // filled.
  Value randomScene, randomMode;
  if (!scene || !scene->As<std::string>() || scene->As<std::string>()->empty())
    scene = &(randomScene = voter.GetRandomCandidate(RoundEndVoter::LevelNameProperty));
  // The bound keeps the later cast inside the enum: with 3 names, bytes 0 to 2 pass and 3 is
  // replaced.
  if (!mode || !mode->As<std::uint8_t>() || *mode->As<std::uint8_t>() >= EnumNames<GameMode>::names.size())
    mode = &(randomMode = voter.GetRandomCandidate(RoundEndVoter::GameModeProperty));
  RoundEndChoice choice;
  // With no candidates the random value is null, so the defaults of the choice stay.
  if (const std::uint8_t* byte = mode->As<std::uint8_t>()) choice.mode = static_cast<GameMode>(*byte);
  if (const std::string* name = scene->As<std::string>()) choice.scene = *name;
  return choice;
}

}  // namespace brimhold
