/*
 * Builds the match HUD's widgets in Awake and then keeps them current in two ways. The clock, the
 * kill-camera panel and the fading of notices are polled in Update, and the team scores are
 * refreshed by a repeating call once the room's queue runs; the rest is pushed in through the
 * public setters. Queue, pause and round-phase events show or hide the whole Canvas group. The
 * setters write straight to the widget pointers, so none may be called before Awake has run Build.
 */
#include "hud/fp_canvas.h"

#include <algorithm>

#include "hud/fader.h"
#include "hud/hud_widgets.h"
#include "hud/kill_cam_stats.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/room_extensions.h"
#include "match/round_timer.h"
#include "match/scene_instance.h"
#include "platform/encoding/safe_text.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/net/net_room.h"
#include "platform/net/net_streams.h"
#include "util/text_format.h"
#include "util/translation_hook.h"

namespace brimhold {
namespace {

constexpr Color kPanel{0, 0, 0, 0.35f};

}  // namespace

FPCanvas* FPCanvas::Instance() { return SceneInstance<FPCanvas>::Get(); }

void FPCanvas::Awake() {
  SceneInstance<FPCanvas>::Set(this);
  Build();
  outOfBounds_ = gameObject().AddComponent<UIFader>();
  outOfBounds_->group = outOfBoundsText;
  // Hides the text now that the fader has its group; a snap while the group is null changes no
  // widget.
  outOfBounds_->SnapVisible(false);
  // Invoke, InvokeRepeating and CancelInvoke find these methods by name, so each name has to be
  // registered before its first use.
  RegisterInvokable(FadeOutNotificationsMethod, [this] { FadeOutNotifications(); });
  RegisterInvokable(ClearNotificationsMethod, [this] { ClearNotifications(); });
  RegisterInvokable(UpdateScoresMethod, [this] { UpdateScores(); });
}

void FPCanvas::Build() {
  UiCanvas& canvas = canvas_.Create("FPCanvas", SortOrder);
  Canvas = &Group(canvas.root(), "FPCanvasRoot", RectLayout::Stretch());
  // The tint is a border that closes in on the view, not a wash over it.
  hitTexture = &Canvas->Add<UiImage>("hitTexture", Color{0, 0, 0, 0});
  hitTexture->layout = RectLayout::Stretch();
  hitTexture->touchTarget = false;
  hitTexture->outlineWidth = 70;

  TDMScoreRoom = &Group(*Canvas, "TDMScoreRoom", RectLayout::Pinned({0.5f, 0}, {520, 96}, {0, 12}));
  RGFScoreText =
      &Label(*TDMScoreRoom, "RGFScoreText", RectLayout::Pinned({0, 0}, {160, 96}), 34, TextAnchor::UpperCenter);
  MarinesScoreText =
      &Label(*TDMScoreRoom, "MarinesScoreText", RectLayout::Pinned({1, 0}, {160, 96}), 34, TextAnchor::UpperCenter);
  TimeText =
      &Label(*Canvas, "TimeText", RectLayout::Pinned({0.5f, 0}, {200, 64}, {0, 18}), 44, TextAnchor::UpperCenter);

  killFeed =
      &Label(*Canvas, "killFeed", RectLayout::Pinned({1, 0}, {760, 260}, {-420, 110}), 28, TextAnchor::UpperRight);
  NotificationsTextUI =
      &Label(*Canvas, "NotificationsTextUI", RectLayout::Pinned({0, 0.5f}, {600, 320}, {40, -60}), 30);
  activityText = &Label(*Canvas, "activityText", RectLayout::Pinned({0, 0.5f}, {600, 240}, {40, 200}), 28);
  localKillText = &Label(*Canvas, "localKillText", RectLayout::Pinned({0.5f, 0.5f}, {900, 60}, {0, -180}), 36,
                         TextAnchor::UpperCenter);
  outOfBoundsText = &Label(*Canvas, "outOfBoundsText", RectLayout::Pinned({0.5f, 0.5f}, {1000, 120}, {0, -300}), 44,
                           TextAnchor::UpperCenter);

  // The anchor {0, 1} is the lower left corner and y grows downwards, so a negative y lifts a
  // label off the bottom edge: score and cash stack above the health at -110 and -160.
  healthText = &Label(*Canvas, "healthText", RectLayout::Pinned({0, 1}, {260, 80}, {40, -30}), 56);
  ammoText = &Label(*Canvas, "ammoText", RectLayout::Pinned({1, 1}, {360, 80}, {-40, -30}), 56, TextAnchor::UpperRight);
  scoreText = &Label(*Canvas, "scoreText", RectLayout::Pinned({0, 1}, {260, 50}, {40, -110}), 34);
  cashText = &Label(*Canvas, "cashText", RectLayout::Pinned({0, 1}, {260, 50}, {40, -160}), 34);
  cashText->settings.color = {0.3f, 0.95f, 0.3f, 1};

  killedObjects = &Panel(*Canvas, "killedObjects", RectLayout::Pinned({0.5f, 1}, {620, 170}, {0, -40}), kPanel);
  spectatingPlayerName =
      &Label(*killedObjects, "spectatingPlayerName", RectLayout::Pinned({0, 0}, {600, 50}, {14, 6}), 34);
  spectatingStats = &Label(*killedObjects, "spectatingStats", RectLayout::Pinned({0, 0}, {360, 110}, {14, 56}), 26);
  spectatingPlayerAmmoInGun = &Label(*killedObjects, "spectatingPlayerAmmoInGun",
                                     RectLayout::Pinned({1, 0}, {120, 50}, {-130, 60}), 34, TextAnchor::UpperRight);
  spectatingPlayerSpareAmmo =
      &Label(*killedObjects, "spectatingPlayerSpareAmmo", RectLayout::Pinned({1, 0}, {120, 50}, {-10, 60}), 34);
  killedObjects->active = false;

  pauseButton = &HudButton(*Canvas, "PauseButton", RectLayout::Pinned({0, 0}, {110, 110}, {24, 24}), UiIcon::Pause);
  scoreboardButton =
      &HudButton(*Canvas, "ScoreboardButton", RectLayout::Pinned({0, 0}, {110, 110}, {150, 24}), UiIcon::None, "TAB");
  pauseButton->onClick = [] { EventHandler::OnPauseToggleEvent(true); };
}

void FPCanvas::OnEnable() {
  queueListener_ = EventHandler::OnQueueActivation().Add([this] {
    Canvas->active = true;
    // The first repeat comes only after a second, so the scores are also written at once.
    UpdateScores();
    InvokeRepeating(UpdateScoresMethod, 1, 1);
  });
  pauseListener_ = EventHandler::OnPauseToggle().Add([this](bool paused) { Canvas->active = !paused; });
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) {
    if (state == RoundState::Countdown) Canvas->active = false;
  });
  spawnListener_ = EventHandler::OnPlayerSpawn().Add([this](int, bool isLocal) {
    // Only the local player's own spawn closes the kill-camera panel. Whether there are teams is
    // asked again here, as Start hides the team panel when it finds no manager.
    if (!isLocal) return;
    ToggleKillCamUI(false);
    GameManager* manager = GameManager::Instance();
    TDMScoreRoom->active = manager && manager->HasTeams();
  });
}

void FPCanvas::Start() {
  Canvas->active = false;
  killFeed->SetText({});
  GameManager* manager = GameManager::Instance();
  TDMScoreRoom->active = manager && manager->HasTeams();
  // A scene loaded into a running room has its queue running already.
  if (NetRoom::Current().InRoom() && NetStreams::Current().IsMessageQueueRunning()) {
    Canvas->active = true;
    UpdateScores();
    InvokeRepeating(UpdateScoresMethod, 1, 1);
  }
}

void FPCanvas::OnDisable() {
  queueListener_.Reset();
  pauseListener_.Reset();
  phaseListener_.Reset();
  spawnListener_.Reset();
}

void FPCanvas::OnDestroy() { canvas_.Release(); }

void FPCanvas::Update() {
  UpdateClock();
  FollowKillCam();
  // At a rate of 2 per second a frame of 0.02 s takes off 0.04, so the text is gone after 25
  // frames; the clamp holds it at 0 until ClearNotifications ends the fade.
  if (notificationFade_ > 0)
    NotificationsTextUI->alpha =
        std::max(0.0f, NotificationsTextUI->alpha - notificationFade_ * Time::Current().deltaTime());
}

// While the kill camera watches a player, the panel shows that player's figures. The camera
// is looked for twice a second, not every frame.
void FPCanvas::FollowKillCam() {
  killCamRefresh_ -= Time::Current().deltaTime();
  if (killCamRefresh_ > 0) return;
  killCamRefresh_ = KillCamRefreshSeconds;
  // An actor of 0 leaves the panel as it is, so closing it is left to ToggleKillCamUI, as on the
  // local player's spawn. A watched player without figures blanks the panel.
  if (const int watched = KillCamWatchedActor()) UpdateKillCamUI(KillCamStatsOf(watched));
}

void FPCanvas::UpdateClock() {
  const RoundTimer* timer = RoundTimer::Instance();
  // Outside the Playing phase the label keeps its last text.
  if (!timer || timer->RoundPhase != RoundState::Playing) return;
  const int t = timer->TimeLeft;
  // This runs every frame but TimeLeft is a whole number, so the label is rewritten only when that
  // number changes.
  if (t == lastTime_) return;
  lastTime_ = t;
  TimeText->SetText(utility::ClockText(t));
}

void FPCanvas::UpdateScores() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->HasTeams() || !NetRoom::Current().InRoom()) return;
  // Translated on first use and kept, as this runs every second.
  if (!rgfName_) rgfName_ = utility::Translate("RGF");
  if (!marinesName_) marinesName_ = utility::Translate("Marines");
  UpdateTeamScoreUI(RoomExtensions::GetTeamScore(Team::RGF), RoomExtensions::GetTeamScore(Team::Marines));
}

void FPCanvas::UpdateTeamScoreUI(int rgfScore, int marineScore) {
  // The names are still unset if this is called before UpdateScores has passed its checks, hence
  // the fallback.
  RGFScoreText->SetText(std::to_string(rgfScore) + "\n" + rgfName_.value_or(utility::Translate("RGF")));
  MarinesScoreText->SetText(std::to_string(marineScore) + "\n" + marinesName_.value_or(utility::Translate("Marines")));
}

void FPCanvas::UpdateOutOfBoundsText(const std::string& msg) { outOfBoundsText->SetText(msg); }

void FPCanvas::ToggleOutOfBounds(bool show) { outOfBounds_->Fade(show); }

void FPCanvas::AddNotification(const std::string& msg) {
  Notifications.push_back(msg);
  // Cancels the fade and the clearing still due from an earlier notice, which would otherwise wipe
  // this one early. All notices share one label, so a new one brings the older ones back to full
  // alpha for another 8 s.
  CancelInvoke(FadeOutNotificationsMethod);
  CancelInvoke(ClearNotificationsMethod);
  notificationFade_ = 0;
  NotificationsTextUI->alpha = 1;
  // Each call adds one notice, so dropping one keeps the cap: the seventh pushes out the first.
  if (Notifications.size() > maxNotifications) Notifications.erase(Notifications.begin());
  std::string text;
  for (const std::string& notice : Notifications) text += notice + "\n";
  NotificationsTextUI->SetText(text);
  Invoke(FadeOutNotificationsMethod, NotificationTime);
  // Clears at 8 + 0.5 = 8.5 s, about when the fade begun at 8 s reaches 0.
  Invoke(ClearNotificationsMethod, NotificationTime + FadeTime);
}

// Sets only the rate, 1 / 0.5 = 2 per second; Update does the fading.
void FPCanvas::FadeOutNotifications() { notificationFade_ = 1 / FadeTime; }

void FPCanvas::ClearNotifications() {
  // Alpha stays where the fade left it until the next AddNotification sets it back to 1.
  notificationFade_ = 0;
  Notifications.clear();
  NotificationsTextUI->SetText({});
}

void FPCanvas::SetDeathMessage(const std::string& msg) { localKillText->SetText(msg); }

void FPCanvas::ToggleKillCamUI(bool active) { killedObjects->active = active; }

void FPCanvas::UpdateKillCamUI(const std::optional<KillCamStats>& stats) {
  ToggleKillCamUI(true);
  // Without stats the panel stays up but blank, with both ammunition labels hidden.
  spectatingPlayerSpareAmmo->active = spectatingPlayerAmmoInGun->active = stats.has_value();
  if (!stats) {
    spectatingStats->SetText({});
    spectatingPlayerName->SetText({});
    return;
  }
  // Health 80, 3 kills and 1 death read as +80%, Kills: 3 and Deaths: 1 on three lines, with the
  // words translated.
  spectatingStats->SetText("+" + std::to_string(stats->health) + "%\n" + utility::Translate("Kills") + ": " +
                           std::to_string(stats->kills) + "\n" + utility::Translate("Deaths") + ": " +
                           std::to_string(stats->deaths));
  spectatingPlayerSpareAmmo->SetText("/" + std::to_string(stats->spareRounds));
  spectatingPlayerAmmoInGun->SetText(std::to_string(stats->roundsInGun));
  spectatingPlayerName->SetPlayerText(stats->name);
}

// Markup is handed on unchanged, so a caller that puts player names in it has to pass them through
// PlayerText first, as FeedLine does.
void FPCanvas::SetKillFeedText(const std::string& markup) { killFeed->SetText(markup); }
void FPCanvas::SetHealthText(const std::string& markup) { healthText->SetText(markup); }
void FPCanvas::SetScoreText(const std::string& markup) { scoreText->SetText(markup); }
void FPCanvas::SetTint(Color color) { hitTexture->outlineColor = color; }

void FPCanvas::SetAmmoText(const std::string& markup, Color color) {
  ammoText->SetText(markup);
  ammoText->settings.color = color;
}

// Zero or a negative number empties the label; 100 shows as +100.
void FPCanvas::SetCashGain(int points) { cashText->SetText(points > 0 ? "+" + std::to_string(points) : ""); }

}  // namespace brimhold
