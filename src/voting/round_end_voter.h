#pragma once

#include <string>

#include "match/game_mode.h"
#include "match/round_state.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "voting/voter.h"

namespace brimhold {

// The vote on the next map and mode at every round end. Each client starts it when the
// countdown begins (the first start to arrive runs); the master client ends it, and every
// client then loads the winning map in the winning mode.
class RoundEndVoter : public Component {
public:
  static constexpr std::uint8_t instanceID = 2;
  static constexpr const char* LevelNameProperty = "LevelName";
  static constexpr const char* GameModeProperty = "GameMode";

  static RoundEndVoter* Instance();
  // While set, the local player votes for a random map and mode at each round end (a
  // headless game, so that its match moves across maps).
  static bool& VoteAtRandom();

  Voter* GetVoter() const { return voter_.Get(); }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnPhase(RoundState phase);
  void OnVoteStart();
  void OnVoteEnd(const std::vector<Voter::PropertyWinner>& winners, bool findWinners);
  void CastRandomVotes();

  Handle<Voter> voter_;
  Registration phaseListener_;
  Registration startListener_;
  Registration endListener_;
};

// The winners of a round-end vote as the next round's mode and scene; a missing or
// unusable winner is a random candidate of its property.
struct RoundEndChoice {
  GameMode mode = GameMode::FFA;
  std::string scene;
};
RoundEndChoice ReadRoundEndChoice(const Voter& voter, const std::vector<Voter::PropertyWinner>& winners);

}  // namespace brimhold
