/*
 * Fills and updates the round-end screen from the phase events. A countdown phase shows the
 * canvas, fades it in, turns on the room camera, writes the winner and starts a timer that calls
 * UpdateTime each second; another phase or OnDisable stops that timer. RefreshRows pulls fresh
 * rows from votes on each tick and after each press, so rows_ is a snapshot, while the buttons are
 * reused from one refresh to the next.
 */
#include "hud/round_end_canvas.h"

#include "hud/fader.h"
#include "hud/hud_widgets.h"
#include "hud/scoreboard.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/room_properties.h"
#include "match/round_timer.h"
#include "match/scene_instance.h"
#include "platform/encoding/safe_text.h"
#include "platform/engine/game_object.h"
#include "util/color_keys.h"
#include "util/text_format.h"
#include "util/translation_hook.h"

namespace brimhold {
namespace {

constexpr float kRowWidth = 380, kRowHeight = 64;
constexpr Color kChosen{0.14f, 0.46f, 0.80f, 0.98f}, kUnchosen{0.20f, 0.26f, 0.34f, 0.98f};

}  // namespace

RoundEndCanvas* RoundEndCanvas::Instance() { return SceneInstance<RoundEndCanvas>::Get(); }

void RoundEndCanvas::Awake() {
  SceneInstance<RoundEndCanvas>::Set(this);
  UiCanvas& canvas = canvas_.Create("RoundEndCanvas", SortOrder);
  UiImage& box = ScreenBox(canvas.root(), "RoundEnd", {1400, 900});
  Canvas = box.parent();
  parent = &box;
  winnerText =
      &Label(box, "winnerText", RectLayout::Pinned({0.5f, 0}, {1300, 140}, {0, 30}), 52, TextAnchor::UpperCenter);
  VotingText =
      &Label(box, "VotingText", RectLayout::Pinned({0.5f, 0}, {400, 60}, {0, 180}), 40, TextAnchor::UpperCenter);
  rowsParent = &Group(box, "VoteRows", RectLayout::Pinned({0.5f, 0}, {1300, 560}, {0, 250}));
  ScreenButton(box, "Scoreboard", RectLayout::Pinned({1, 1}, {300, 80}, {-30, -30}), utility::Translate("Scoreboard"))
      .onClick = [this] { ShowScoreboard(); };
  fader_ = gameObject().AddComponent<UIFader>();
  fader_->group = parent;
  RegisterInvokable(UpdateTimeMethod, [this] { UpdateTime(); });
}

void RoundEndCanvas::Start() {
  Canvas->active = false;
  // The countdown may have begun before this component was listening; no event would come then, so
  // the current phase is handled by hand.
  if (const RoundTimer* timer = RoundTimer::Instance(); timer && timer->RoundPhase == RoundState::Countdown)
    OnPhase(RoundState::Countdown);
}

void RoundEndCanvas::OnEnable() {
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) { OnPhase(state); });
}

void RoundEndCanvas::OnDisable() {
  phaseListener_.Reset();
  CancelInvoke(UpdateTimeMethod);
}

void RoundEndCanvas::OnPhase(RoundState state) {
  if (state != RoundState::Countdown) {
    CancelInvoke(UpdateTimeMethod);
    return;
  }
  Canvas->active = true;
  fader_->fadeTime = FadeInTime;
  fader_->Fade(true);
  if (RoomProperties* room = RoomProperties::Instance()) room->ToggleRoomCamera(true);
  // A second countdown event must not leave two timers running. The first tick comes after 0.1 s
  // and fills the clock text, the next ones follow a second apart.
  CancelInvoke(UpdateTimeMethod);
  InvokeRepeating(UpdateTimeMethod, 0.1f, 1);
  GameManager* manager = GameManager::Instance();
  winnerText->SetText("<color=" + std::string(ColorKeys::Orange) + ">" +
                      PlayerText(manager ? manager->GetWinner() : std::string()) + "</color>\n" +
                      utility::Translate("Won the Match"));
  RefreshRows();
}

void RoundEndCanvas::UpdateTime() {
  const RoundTimer* timer = RoundTimer::Instance();
  const int t = timer ? timer->TimeLeft : 0;
  VotingText->SetText(utility::ClockText(t));
  RefreshRows();
}

void RoundEndCanvas::RefreshRows() {
  rows_ = votes ? votes->Rows() : std::vector<VoteRow>{};
  for (std::size_t i = rowButtons.size(); i < rows_.size(); ++i) {
    // Three columns 400 apart and rows 78 apart: i = 4 gives x = 400 and y = 78, placed at 430
    // with the margin of 30.
    const float x = static_cast<float>(i % 3) * (kRowWidth + 20), y = static_cast<float>(i / 3) * (kRowHeight + 14);
    UiButton& button = ScreenButton(*rowsParent, "VoteRow " + std::to_string(i),
                                    RectLayout::Pinned({0, 0}, {kRowWidth, kRowHeight}, {x + 30, y}), {});
    button.label().settings.size = 28;
    // The index is captured, not the row, because rows_ is replaced at each refresh. A press casts
    // for the row now at i, and does nothing if the list has become too short for it.
    button.onClick = [this, i] {
      if (i >= rows_.size() || !votes) return;
      votes->Cast(rows_[i]);
      RefreshRows();
    };
    rowButtons.push_back(&button);
  }
  // Buttons are hidden, not destroyed: going from 5 rows to 3 turns off buttons 3 and 4, ready for
  // reuse.
  for (std::size_t i = 0; i < rowButtons.size(); ++i) {
    rowButtons[i]->active = i < rows_.size();
    if (i >= rows_.size()) continue;
    const VoteRow& row = rows_[i];
    rowButtons[i]->label().SetText(PlayerText(row.label) + "  <b>" + std::to_string(row.votes) + "</b>");
    rowButtons[i]->colors.normal = row.chosen ? kChosen : kUnchosen;
  }
}

void RoundEndCanvas::ShowScoreboard() {
  if (ScoreboardCanvas* scoreboard = ScoreboardCanvas::Instance()) scoreboard->Show();
}

}  // namespace brimhold
