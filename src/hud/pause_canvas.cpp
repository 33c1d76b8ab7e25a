/*
 * Runs the pause screen through the event bus: releasing the pause input or pressing resume raises
 * a pause toggle, and the listener added in OnEnable answers it with Show or ClosePanel. Other
 * listeners can react to the same event. Awake builds the widgets first, since the later steps use
 * the pointers that Build stores. The sliders and toggles are filled from Settings at the first
 * Show, and their changes go through the setters into PrefStore.
 */
#include "hud/pause_canvas.h"

#include "character/look_handler.h"
#include "hud/hud_widgets.h"
#include "hud/scoreboard.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/local_player_death.h"
#include "match/scene_instance.h"
#include "match/team_helper.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/net/net_connection.h"
#include "platform/prefs/pref_store.h"
#include "profile/player_save_handler.h"
#include "util/settings.h"
#include "util/translation_hook.h"

namespace brimhold {
namespace {

using utility::Settings;

// The caption is the widget name, the translation key and, translated, the visible label. The
// slider starts at its minimum and holds no saved value until FillOptions runs.
UiSlider& SettingSlider(UiWidget& box, const char* caption, float y, float min, float max) {
  Label(box, caption, RectLayout::Pinned({0, 0}, {420, 50}, {60, y}), 28).SetText(utility::Translate(caption));
  auto& slider = box.Add<UiSlider>(caption, min, max, min);
  slider.layout = RectLayout::Pinned({0, 0}, {520, 44}, {480, y});
  return slider;
}

UiToggle& SettingToggle(UiWidget& box, const char* caption, float x, float y) {
  auto& toggle = box.Add<UiToggle>(caption, utility::Translate(caption));
  toggle.layout = RectLayout::Pinned({0, 0}, {300, 50}, {x, y});
  return toggle;
}

}  // namespace

PauseCanvas* PauseCanvas::Instance() { return SceneInstance<PauseCanvas>::Get(); }

// The creation hook only clears the set-up flag; the screen closes itself at start.
void PauseCanvas::Awake() {
  SceneInstance<PauseCanvas>::Set(this);
  Build();
  setup_ = false;
}

void PauseCanvas::Build() {
  UiCanvas& canvas = canvas_.Create("PauseCanvas", SortOrder);
  UiImage& box = ScreenBox(canvas.root(), "Pause", {1240, 880});
  activeCheckGO = box.parent();
  header.Build(box, 20);
  controlsScaleSlider = &SettingSlider(box, "Controls size", 110, 0.5f, 1.5f);
  touchSensitivity = &SettingSlider(box, "Touch sensitivity", 180, 1, 100);
  gcSensitivity = &SettingSlider(box, "Controller sensitivity", 250, 1, 100);
  gySensitivity = &SettingSlider(box, "Gyro sensitivity", 320, 1, 100);
  invertX = &SettingToggle(box, "Invert X", 60, 400);
  invertY = &SettingToggle(box, "Invert Y", 420, 400);
  // The three buttons are 340 wide with gaps of 50: 60 to 400, 450 to 790 and 840 to 1180, which
  // leaves 60 free at the right of the 1240-wide box.
  const float row = 560;
  resumeButton =
      &ScreenButton(box, "Resume", RectLayout::Pinned({0, 0}, {340, 90}, {60, row}), utility::Translate("Resume"));
  scoreboardButton = &ScreenButton(box, "Scoreboard", RectLayout::Pinned({0, 0}, {340, 90}, {450, row}),
                                   utility::Translate("Scoreboard"));
  deathButton =
      &ScreenButton(box, "Suicide", RectLayout::Pinned({0, 0}, {340, 90}, {840, row}), utility::Translate("Suicide"));
  leaveButton =
      &ScreenButton(box, "Leave", RectLayout::Pinned({0.5f, 1}, {460, 90}, {0, -40}), utility::Translate("Leave room"));
  notificationButton = resumeButton;
  scoreboardButton->onClick = [this] { OpenScoreboard(); };
  deathButton->onClick = [this] { Suicide(); };
  leaveButton->onClick = [this] { LeaveRoom(); };
  controlsScaleSlider->onValueChanged = [this](float v) { SetControlScale(v); };
  touchSensitivity->onValueChanged = [this](float v) { SetTouchSensitivity(v); };
  gcSensitivity->onValueChanged = [this](float v) { SetGCSensitivity(v); };
  gySensitivity->onValueChanged = [this](float v) { SetGySensitivity(v); };
  invertX->onValueChanged = [this](bool v) { SetInvertX(v); };
  invertY->onValueChanged = [this](bool v) { SetInvertY(v); };
}

void PauseCanvas::OnEnable() {
  // The local player's spawn and death raise the unpause event, so other listeners hear of it too.
  // A load or the countdown phase closes only this panel and raises nothing.
  auto unpause = [] { EventHandler::OnPauseToggleEvent(false); };
  spawnListener_ = EventHandler::OnPlayerSpawn().Add([unpause](int, bool isLocal) {
    if (isLocal) unpause();
  });
  deathListener_ = EventHandler::OnLocalPlayerDeath().Add([unpause](int) { unpause(); });
  loadListener_ = EventHandler::OnLoadBegin().Add([this] { ClosePanel(); });
  // ClosePanel is used here and not Close: Close raises this same event, so calling it would
  // re-enter the listener without end.
  pauseListener_ = EventHandler::OnPauseToggle().Add([this](bool paused) {
    if (paused)
      Show({}, {});
    else
      ClosePanel();
  });
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) {
    if (state == RoundState::Countdown) ClosePanel();
  });
  teamListener_ = EventHandler::OnTeamSwitch().Add([this](Team team) { header.Fill(team); });
}

// The listeners hold a bare this, so they must be dropped before the component goes; OnEnable adds
// them again.
void PauseCanvas::OnDisable() {
  spawnListener_.Reset();
  deathListener_.Reset();
  loadListener_.Reset();
  pauseListener_.Reset();
  phaseListener_.Reset();
  teamListener_.Reset();
}

void PauseCanvas::Start() {
  ClosePanel();
  EventHandler::OnPauseToggleEvent(false);
}

void PauseCanvas::Update() {
  // Acting on release gives one toggle per press, however long the button is held. An open screen
  // sends false and a closed one true.
  if (VirtualInput::Current().GetButtonUp(pauseInput)) EventHandler::OnPauseToggleEvent(!Active());
}

void PauseCanvas::Show(const std::string& message, std::function<void()> acceptCallback) {
  // With no callback given, a function that does nothing is passed on, so the base gets something
  // callable. The resume handler is assigned after this call so that it replaces anything the base
  // may have set on that button.
  UINotification::Show(
      message, acceptCallback ? std::move(acceptCallback) : [] {});
  // The resume button closes through the bus, so every screen hears of it.
  resumeButton->onClick = [this] { Close(); };
  // Filled once per component: later openings keep the values already in the widgets, which are
  // also where the changes come from.
  if (!setup_) {
    FillOptions();
    setup_ = true;
  }
  const GameManager* manager = GameManager::Instance();
  deathButton->active = manager && manager->IsAlive();
  header.Fill(TeamHelper::GetOurTeam());
}

void PauseCanvas::FillOptions() {
  controlsScaleSlider->SetValue(Settings::GetControlsScale());
  touchSensitivity->SetValue(Settings::GetTouchSensitivity());
  gcSensitivity->SetValue(Settings::GetGCSensitivity());
  gySensitivity->SetValue(Settings::GetGySensitivity());
  invertX->SetIsOn(Settings::GetInvertX());
  invertY->SetIsOn(Settings::GetInvertY());
}

void PauseCanvas::Close() { EventHandler::OnPauseToggleEvent(false); }

void PauseCanvas::LeaveRoom() {
  NetConnection::Current().LeaveRoom(true);
  PlayerSaveHandler::Save();
}

void PauseCanvas::OpenScoreboard() {
  if (ScoreboardCanvas* scoreboard = ScoreboardCanvas::Instance()) scoreboard->Show();
}

void PauseCanvas::Suicide() {
  GameManager* manager = GameManager::Instance();
  // Checked again at the press, because the player's state may have changed since Show set the
  // button.
  if (!manager || !manager->IsAlive()) return;
  GameObject* player = manager->Player.Get();
  if (!player) return;
  if (auto* death = player->GetComponent<ILocalPlayerDeath>()) death->Suicide();
}

// The look turns the new way at once, not from the next spawn.
void PauseCanvas::SetInvertX(bool v) {
  PrefStore::Current().SetBool(Settings::InvertXKey, v);
  LookInversion::Current().invertX = v;
}
void PauseCanvas::SetInvertY(bool v) {
  PrefStore::Current().SetBool(Settings::InvertYKey, v);
  LookInversion::Current().invertY = v;
}
// Only the stored preference changes here; unlike the invert setters, nothing is pushed to a live
// object.
void PauseCanvas::SetTouchSensitivity(float v) { PrefStore::Current().SetFloat(Settings::TouchSensitivityKey, v); }
void PauseCanvas::SetGCSensitivity(float v) { PrefStore::Current().SetFloat(Settings::ControllerSensitivityKey, v); }
void PauseCanvas::SetGySensitivity(float v) { PrefStore::Current().SetFloat(Settings::GyroSensitivityKey, v); }
void PauseCanvas::SetControlScale(float v) {
  PrefStore::Current().SetFloat(Settings::ControlsKey, v);
  // An empty std::function throws when called, so the callback is tested first; the size is stored
  // either way.
  if (onControlsScale) onControlsScale(v);
}

}  // namespace brimhold
