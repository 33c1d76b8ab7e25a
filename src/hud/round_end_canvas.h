#pragma once

#include <memory>
#include <vector>

#include "hud/owned_canvas.h"
#include "hud/vote_rows.h"
#include "match/round_state.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/ui/ui_button.h"

namespace brimhold {

class UIFader;

// The round-end screen: opens when the round's countdown begins, with the winner, the
// time left of the round-end vote and the vote's rows (each a button with its tally).
class RoundEndCanvas : public Component {
public:
  static constexpr const char* UpdateTimeMethod = "UpdateTime";
  static constexpr int SortOrder = 18;
  static constexpr float FadeInTime = 0.6f;
  static RoundEndCanvas* Instance();

  // Where the rows come from; the default counts the players' own choices.
  std::unique_ptr<RoundEndVoteRows> votes = std::make_unique<RoundEndVoteRows>();

  void ShowScoreboard();
  // Refreshes the rows' tallies (each second, and after a press).
  void RefreshRows();

  UiWidget* Canvas = nullptr;
  UiText* winnerText = nullptr;
  UiText* VotingText = nullptr;
  UiWidget* parent = nullptr;
  UiWidget* rowsParent = nullptr;
  std::vector<UiButton*> rowButtons;
  UiCanvas* canvas() const { return canvas_.get(); }

protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override { canvas_.Release(); }

private:
  void OnPhase(RoundState state);
  void UpdateTime();

  OwnedCanvas canvas_;
  UIFader* fader_ = nullptr;
  std::vector<VoteRow> rows_;
  Registration phaseListener_;
};

}  // namespace brimhold
