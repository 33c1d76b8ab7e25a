/*
 * Binds a toggle and a tally text to one property and value of a voter. Voter events flow in to
 * update the count, and toggle changes flow out through CastVote, which notifies the player when
 * the vote fails. The functions at the end differ only in the property and value type they fill
 * in.
 */
#include "hud/vote_option.h"

#include <algorithm>

#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "util/utility_ui.h"
#include "voting/kick_voter.h"
#include "voting/round_end_voter.h"

namespace brimhold {

VoteOption::VoteOption(Voter& voter, std::string property, Value value, UiToggle* toggle, UiText* tally)
    : Property(std::move(property)), OptionValue(std::move(value)), voter_(&voter), toggle_(toggle), tally_(tally) {
  refreshListener_ = voter.OnVoteRefresh.Add([this](const std::string& votedProperty, const Voter::Tally& votes) {
    if (votedProperty != Property) return;
    // A value nobody has voted for may have no entry in the tally, which counts as 0.
    auto found =
        std::find_if(votes.begin(), votes.end(), [&](const auto& entry) { return entry.first == OptionValue; });
    ShowCount(found == votes.end() ? 0 : found->second);
  });
  startListener_ = voter.OnVoteStart.Add([this](int, const std::vector<Voter::CallVoteData>&) {
    ShowCount(0);
    if (toggle_) toggle_->SetIsOn(false);
  });
  if (toggle_) toggle_->onValueChanged = [this](bool on) { CastVote(on); };
  ShowCount(0);
}

VoteOption::~VoteOption() {
  // The toggle outlives the row, and its handler captures this, so it must be cleared here.
  if (toggle_) toggle_->onValueChanged = nullptr;
}

void VoteOption::ShowCount(int count) {
  count_ = count;
  if (tally_) tally_->SetText(std::to_string(count));
}

bool VoteOption::CastVote(bool voted) {
  UiToggleGroup* group = toggle_ ? toggle_->group() : nullptr;
  // When the player moves from row A to row B of a group, A's switch-off can arrive with B already
  // active. Withdrawing then could wipe out B's vote, so A sends nothing and reports success.
  if (!voted && group && group->ActiveToggle() && group->ActiveToggle() != toggle_) return true;
  Voter* voter = voter_.Get();
  // A withdrawal is itself a vote, cast with Unselected for the same property. A null voter is
  // treated like a refusal.
  if (voter && voter->CastVote(Property, voted ? OptionValue : Value(std::string(Voter::Unselected)))) return true;
  UtilityUI::ShowNotification("Voting failed!");
  return false;
}

std::unique_ptr<VoteOption> SceneVoteOption(Voter& voter, const std::string& sceneName, UiToggle* toggle,
                                            UiText* tally) {
  return std::make_unique<VoteOption>(voter, RoundEndVoter::LevelNameProperty, Value(sceneName), toggle, tally);
}

std::unique_ptr<VoteOption> GameModeVoteOption(Voter& voter, GameMode gameMode, UiToggle* toggle, UiText* tally) {
  return std::make_unique<VoteOption>(voter, RoundEndVoter::GameModeProperty,
                                      Value(static_cast<std::uint8_t>(gameMode)), toggle, tally);
}

std::unique_ptr<VoteOption> PlayerKickVoteOption(Voter& voter, bool kick, UiToggle* toggle, UiText* tally) {
  return std::make_unique<VoteOption>(voter, KickVoter::VoteKickProperty, Value(kick), toggle, tally);
}

}  // namespace brimhold
