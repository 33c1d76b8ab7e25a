/*
 * Assembles the match HUD on one object and acts as the single receiver of gameplay feedback.
 * Awake adds the pieces and then installs this object as the current IHudFeedback; Start wires
 * inputs and the scoreboard button. Feedback calls look up the piece concerned through its
 * Instance and do nothing when it is absent. Update handles the scoreboard key apart from the
 * on-screen button.
 */
#include "hud/match_hud.h"

#include "hud/chat_canvas.h"
#include "hud/crosshair.h"
#include "hud/crosshair_canvas.h"
#include "hud/fp_canvas.h"
#include "hud/kill_feed_manager.h"
#include "hud/local_damage_ui.h"
#include "hud/name_tags.h"
#include "hud/pause_canvas.h"
#include "hud/round_end_canvas.h"
#include "hud/scoreboard.h"
#include "hud/weapons_ui.h"
#include "match/weapon_catalogue.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/net/net_room.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

// A negative id or one the catalogue does not know gives an empty name, so the death line is still
// added, without weapon text.
std::string WeaponName(int id) {
  if (id < 0) return {};
  const Weapon* weapon = IWeaponCatalogue::Current().GetWeaponByID(id);
  return weapon ? weapon->WeaponName() : std::string();
}

void ToggleScoreboard() {
  ScoreboardCanvas* scoreboard = ScoreboardCanvas::Instance();
  if (!scoreboard) return;
  if (scoreboard->Active())
    scoreboard->Close();
  else
    scoreboard->Show();
}

}  // namespace

MatchHud* AddMatchHud() { return GameObject::Create("MatchHud")->AddComponent<MatchHud>(); }

void MatchHud::Awake() {
  GameObject& hud = gameObject();
  hud.AddComponent<FPCanvas>();
  hud.AddComponent<CrosshairCanvas>();
  hud.AddComponent<Crosshair>();
  hud.AddComponent<DamageIndicator>();
  hud.AddComponent<PlayerTagCanvas>();
  hud.AddComponent<KillFeedManager>();
  hud.AddComponent<LocalDamageUI>();
  hud.AddComponent<WeaponsUI>();
  hud.AddComponent<ScoreboardCanvas>();
  hud.AddComponent<PauseCanvas>();
  hud.AddComponent<RoundEndCanvas>();
  hud.AddComponent<ChatCanvas>();
  // Installed after the components are added, so feedback arriving through the interface finds
  // them on the object.
  IHudFeedback::InstallCurrent(this);
}

void MatchHud::Start() {
  // The input fields are copied here and not in Awake, so values set on this component between
  // AddMatchHud and Start still reach the canvases.
  if (PauseCanvas* pause = PauseCanvas::Instance()) pause->pauseInput = pauseInput;
  if (ChatCanvas* chat = ChatCanvas::Instance()) chat->chatInput = chatInput;
  if (FPCanvas* canvas = FPCanvas::Instance()) canvas->scoreboardButton->onClick = [] { ToggleScoreboard(); };
  if (onStart) onStart();
}

void MatchHud::OnDestroy() {
  // Clears the slot only while it still holds this HUD; a successor that has already installed
  // itself stays in place.
  if (IHudFeedback::Current() == this) IHudFeedback::InstallCurrent(nullptr);
}

void MatchHud::Update() {
  const VirtualInput& input = VirtualInput::Current();
  ScoreboardCanvas* scoreboard = ScoreboardCanvas::Instance();
  if (!scoreboard) return;
  if (input.GetButtonDown(scoreboardInput) && !scoreboard->Active()) {
    scoreboard->Show();
    // Set only when the key itself opened the scoreboard. One opened with the on-screen button
    // therefore stays up when the key is pressed and released.
    heldOpen_ = true;
  }
  if (heldOpen_ && !input.GetButton(scoreboardInput)) {
    heldOpen_ = false;
    scoreboard->Close();
  }
}

void MatchHud::AddDeathLine(int killer, int weapon, int victim, bool headshot) {
  // The feed marks a death without a killer by NoKillerID, so a killer of -1 is passed on as 777.
  const int shownKiller = killer < 0 ? KillFeedManager::NoKillerID : killer;
  if (KillFeedManager* feed = KillFeedManager::Instance()) feed->AddItem(shownKiller, WeaponName(weapon), victim);
  const int local = NetRoom::Current().LocalActorNumber();
  // The raw killer is compared, not the substituted one. With local actor 3, killer 3 and victim 5
  // earns a notice, while killer 3 and victim 3 adds the feed line only.
  if (killer != local || victim == local) return;
  if (LocalDamageUI* ui = LocalDamageUI::Instance()) headshot ? ui->AddHeadShot() : ui->AddKill();
}

void MatchHud::AddHit(Vec3 position) {
  if (LocalDamageUI* ui = LocalDamageUI::Instance()) ui->AddHit(position);
}

void MatchHud::AttackFrom(Vec3 origin) {
  if (DamageIndicator* indicator = DamageIndicator::Instance()) indicator->AttackFrom(origin);
}

void MatchHud::AddFlagCapture() {
  if (LocalDamageUI* ui = LocalDamageUI::Instance()) ui->AddFlagCapture();
}

void MatchHud::BroadcastKillFeedItem(int killer, const std::string& method, int victim) {
  if (KillFeedManager* feed = KillFeedManager::Instance()) feed->BroadcastKillFeedItem(killer, method, victim);
}

void MatchHud::UpdateOutOfBoundsText(const std::string& message) {
  if (FPCanvas* canvas = FPCanvas::Instance()) canvas->UpdateOutOfBoundsText(message);
}

void MatchHud::ToggleOutOfBounds(bool show) {
  if (FPCanvas* canvas = FPCanvas::Instance()) canvas->ToggleOutOfBounds(show);
}

void MatchHud::SetFlagMarker(Team team, bool shown, Vec3 position) {
  if (PlayerTagCanvas* tags = PlayerTagCanvas::Instance()) tags->flags.Set(team, shown, position);
}

}  // namespace brimhold
