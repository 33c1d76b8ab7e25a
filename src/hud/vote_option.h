#pragma once

#include <memory>
#include <string>

#include "match/game_mode.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "platform/net/value.h"
#include "voting/voter.h"

namespace brimhold {

class UiText;
class UiToggle;

// One option row of a vote: a toggle that casts the local player's vote for its value and
// a tally that shows the live count. The round-end screen builds one per map and one per
// mode (SceneVoteOption, GameModeVoteOption); the kick screen one for yes and one for no.
// The widgets must outlive the row; it subscribes to its voter on creation and drops the
// subscriptions, and its hold on the toggle, with itself.
class VoteOption {
public:
  VoteOption(Voter& voter, std::string property, Value value, UiToggle* toggle = nullptr, UiText* tally = nullptr);
  ~VoteOption();
  VoteOption(const VoteOption&) = delete;
  VoteOption& operator=(const VoteOption&) = delete;

  const std::string Property;
  const Value OptionValue;

  // The count shown: the votes for this value at the last recount.
  int Count() const { return count_; }
  // On: votes for this value. Off: takes the vote back, unless another row of the same
  // toggle group is on (its vote replaces this one). False when the voter refused.
  bool CastVote(bool voted);

private:
  void ShowCount(int count);

  Handle<Voter> voter_;
  UiToggle* toggle_;
  UiText* tally_;
  int count_ = 0;
  Registration refreshListener_;
  Registration startListener_;
};

// The round-end screen's rows: "LevelName" for a scene name, "GameMode" for a mode (as a byte).
std::unique_ptr<VoteOption> SceneVoteOption(Voter& voter, const std::string& sceneName, UiToggle* toggle = nullptr,
                                            UiText* tally = nullptr);
std::unique_ptr<VoteOption> GameModeVoteOption(Voter& voter, GameMode gameMode, UiToggle* toggle = nullptr,
                                               UiText* tally = nullptr);
// The kick screen's rows: "VoteKick" yes (kick) or no.
std::unique_ptr<VoteOption> PlayerKickVoteOption(Voter& voter, bool kick, UiToggle* toggle = nullptr,
                                                 UiText* tally = nullptr);

}  // namespace brimhold
