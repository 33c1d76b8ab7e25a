/*
 * Keeps the deploy menu's state and turns a deploy request into a spawn at the end of the frame.
 * Queue activation opens the match for deploying, and phase updates hide the menu or show it once
 * play begins. Deploy checks that state, hides the menu and starts the task that spawns the
 * player.
 */
#include "shop/deploy_menu.h"

#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/round_timer.h"
#include "match/scene_instance.h"
#include "match/team_helper.h"
#include "platform/engine/task.h"
#include "util/utility_ui.h"

namespace brimhold {
namespace {

// The pointer leads into the menu itself, so the task must not outlive it.
Task SpawnAtEndOfFrame(bool* deploying) {
  co_await EndOfFrame();
  *deploying = false;
  if (GameManager* manager = GameManager::Instance())
    manager->SpawnPlayer(100, manager->GetSpawnWeapon(), TeamHelper::GetOurTeam());
}

// A scene without a round timer counts as playing, so deploying is not blocked there.
bool Playing() {
  const RoundTimer* timer = RoundTimer::Instance();
  return !timer || timer->RoundPhase == RoundState::Playing;
}

}  // namespace

DeployMenu* DeployMenu::Instance() { return SceneInstance<DeployMenu>::Get(); }

void DeployMenu::Awake() { SceneInstance<DeployMenu>::Set(this); }

void DeployMenu::OnEnable() {
  listener_ = EventHandler::OnQueueActivation().Add([this] { OnQueueActivation(); });
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState phase) { OnPhase(phase); });
}

void DeployMenu::OnDisable() {
  listener_.Reset();
  phaseListener_.Reset();
  deploying_ = false;  // its task stopped with it
}

void DeployMenu::Show() {
  if (Playing()) shown_ = true;
}

void DeployMenu::OnQueueActivation() {
  activated_ = true;
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->UseDeployMenu()) return;
  // Exactly one route applies: during play Show works now, otherwise it does nothing and the flag
  // waits for OnPhase.
  showWhenPlaying_ = !Playing();
  Show();
}

void DeployMenu::OnPhase(RoundState phase) {
  if (phase != RoundState::Playing) {
    shown_ = false;
    return;
  }
  if (!showWhenPlaying_) return;
  showWhenPlaying_ = false;
  GameManager* manager = GameManager::Instance();
  // A player who has already spawned by then does not get the menu.
  if (manager && manager->State == LocalPlayerState::NOT_SPAWNED) Show();
}

void DeployMenu::Deploy() {
  GameManager* manager = GameManager::Instance();
  if (!activated_ || deploying_ || !Playing() || !manager || !manager->CanDeploy()) return;
  if (!RoomExtensions::HasProperty(PropertyKeys::GameModeKey)) {
    UtilityUI::ShowNotification("Getting game mode, please wait!");
    return;
  }
  shown_ = false;
  // Blocks a second request in the same frame, which would otherwise spawn the player twice.
  deploying_ = true;
  StartTask(SpawnAtEndOfFrame(&deploying_));
}

void DeployMenu::Update() {
  if (autoDeploy && shown_) Deploy();
}

}  // namespace brimhold
