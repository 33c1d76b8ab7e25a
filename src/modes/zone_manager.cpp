/*
 * Turns the zone's exit and enter events into a once-a-second countdown that ends in the local
 * player's death. TriggerExit stores the zone, texts and seconds and starts the repeating
 * ProgressCountdown; coming back, dying or running out of time all lead to StopCountdown. The
 * listeners live from OnEnable to OnDisable.
 */
#include "modes/zone_manager.h"

#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/hud_feedback.h"
#include "match/local_player_death.h"
#include "match/scene_instance.h"
#include "modes/zone_collision.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace brimhold {

ZoneManager* ZoneManager::Instance() { return SceneInstance<ZoneManager>::Get(); }

void ZoneManager::Awake() { SceneInstance<ZoneManager>::Set(this); }

void ZoneManager::OnEnable() {
  listeners_.push_back(ZoneCollision::OnPlayerTriggerExit().Add(
      [this](ZoneCollision& zone, const std::string& before, const std::string& after, int seconds) {
        TriggerExit(zone, before, after, seconds);
      }));
  listeners_.push_back(ZoneCollision::OnPlayerTriggerEnter().Add([this](ZoneCollision& zone) { TriggerEnter(zone); }));
  // A countdown left running would kill the next body too.
  listeners_.push_back(EventHandler::OnLocalPlayerDeath().Add([this](int) { StopCountdown(); }));
}

void ZoneManager::OnDisable() {
  listeners_.clear();
  HideText();
}

void ZoneManager::TriggerExit(ZoneCollision& zone, const std::string& messageBefore, const std::string& messageAfter,
                              int startingTime) {
  const GameManager* manager = GameManager::Instance();
  // A second exit during a countdown is ignored, so it can't restart the clock or swap the zone.
  if (!manager || !manager->IsAlive() || IsCountingDown()) return;
  CurrentCollider = &zone;
  MessageBefore = messageBefore;
  MessageAfter = messageAfter;
  timeLeft = startingTime;
  ShowText();
  InvokeRepeating(CountdownName, 1, 1, [this] { ProgressCountdown(); });
}

void ZoneManager::TriggerEnter(ZoneCollision& zone) {
  // Only the zone that was left can end its countdown; if the handle is empty, any zone's enter
  // event does.
  if (CurrentCollider && CurrentCollider.Get() != &zone) return;
  StopCountdown();
}

void ZoneManager::ProgressCountdown() {
  // With a start of 10, the text shows 10 at once, 9 after one second and 0 after ten; the
  // eleventh step makes timeLeft -1 and kills.
  --timeLeft;
  if (timeLeft >= 0) {
    ShowText();
    return;
  }
  // Stopped before the kill, so the repeat ends even when no player or death component is found.
  StopCountdown();
  LogInfo("Out of bounds: the local player dies");
  if (GameManager* manager = GameManager::Instance())
    if (GameObject* player = manager->Player.Get())
      if (auto* death = player->GetComponent<ILocalPlayerDeath>()) death->Suicide();
}

void ZoneManager::StopCountdown() {
  CancelInvoke(CountdownName);
  HideText();
}

void ZoneManager::ShowText() {
  text_ = MessageBefore + std::to_string(timeLeft) + MessageAfter;
  LogInfo("Out of bounds: " + text_);
  if (IHudFeedback* hud = IHudFeedback::Current()) {
    hud->UpdateOutOfBoundsText(text_);
    hud->ToggleOutOfBounds(true);
  }
}

void ZoneManager::HideText() {
  text_.clear();
  if (IHudFeedback* hud = IHudFeedback::Current()) hud->ToggleOutOfBounds(false);
}

}  // namespace brimhold
