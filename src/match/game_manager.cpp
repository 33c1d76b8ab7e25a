/*
 * Runs one client's side of a match scene: it fades the sound in, spawns and removes the local
 * player, passes deaths to the mode logic and prepares the next round. It hears of spawns and
 * phases through the event bus while enabled, and most rule decisions go to the current mode
 * logic, which is resolved from the room when first needed. The room's mode and scene are written
 * by the master client alone.
 */
#include "match/game_manager.h"

#include <algorithm>

#include "match/audio_listener.h"
#include "match/event_handler.h"
#include "match/kick_record.h"
#include "match/load_manager.h"
#include "match/net_object.h"
#include "match/player_spawner.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/room_properties.h"
#include "match/scene_instance.h"
#include "match/team_helper.h"
#include "platform/engine/clock.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "platform/net/net_messaging.h"
#include "platform/net/net_room.h"
#include "platform/prefs/pref_store.h"

namespace brimhold {
namespace {

constexpr float kActivateQueueDelay = 2;

// RGF has its own template. Marines and All share the other one, which also serves as the
// fallback, after an error, for a team that cannot be deployed.
std::string_view TemplateFor(Team team) {
  switch (team) {
    case Team::RGF:
      return PropertyKeys::RGFCustomObjectKey;
    case Team::Marines:
    case Team::All:
      return PropertyKeys::MarineCustomObjectKey;
    default:
      LogError("Deploying as non-natural team!");
      return PropertyKeys::MarineCustomObjectKey;
  }
}

}  // namespace

GameManager* GameManager::Instance() { return SceneInstance<GameManager>::Get(); }

void GameManager::Awake() { SceneInstance<GameManager>::Set(this); }

void GameManager::OnEnable() {
  callbacks_ = NetRoom::Current().AddCallbackTarget(*this);
  spawnListener_ = EventHandler::OnPlayerSpawn().Add([this](int id, bool local) { OnLocalSpawn(id, local); });
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) { OnPhase(state); });
}

// The listeners capture this, so their registrations must not outlast the enabled period.
void GameManager::OnDisable() {
  callbacks_.Reset();
  spawnListener_.Reset();
  phaseListener_.Reset();
}

void GameManager::Start() {
  LoadManager::EnableMessages();
  EventHandler::OnLoadBeginEvent();
  // Silences the scene at once; Update then raises the volume from zero.
  AudioListener::SetVolume(0);
  Invoke("ActivateQueue", kActivateQueueDelay, [this] { ActivateQueue(); });
}

// Fades up to the stored volume, then stops for good through metVolume_, so later changes to the
// preference are not applied here. With a target of 0.5, a step from 0.49 to 0.51 is clamped to
// 0.5 and ends the fade. A target of 0 ends it on the first call, leaving the silence set by
// Start.
void GameManager::Update() {
  if (metVolume_) return;
  const float target = PrefStore::Current().GetFloat(PropertyKeys::VolumeKey, 1);
  if (target > audioVolume_) {
    audioVolume_ += Time::Current().deltaTime();
    AudioListener::SetVolume(std::min(audioVolume_, target));
  }
  if (audioVolume_ >= target) metVolume_ = true;
}

void GameManager::ActivateQueue() { EventHandler::OnQueueActivationEvent(); }

// ---- the room's mode and scenes ----

GameMode GameManager::CurrentGameMode() {
  const int raw = RoomExtensions::GetInt(PropertyKeys::GameModeKey, static_cast<int>(GameMode::FFA));
  // The number is cast unchecked; OnRoomPropertiesUpdate tests the result with IsDeclared before
  // switching to it.
  return static_cast<GameMode>(raw);
}

void GameManager::SetNewGameMode(GameMode mode) {
  // Other clients do nothing here. The value is stored as std::int32_t because
  // OnRoomPropertiesUpdate reads it back as exactly that type.
  if (NetRoom::Current().IsMasterClient())
    RoomExtensions::SetProperty(PropertyKeys::GameModeKey, static_cast<std::int32_t>(mode));
}

void GameManager::SetNewScene(const std::string& scene) {
  if (NetRoom::Current().IsMasterClient() && !scene.empty())
    RoomExtensions::SetProperty(PropertyKeys::SceneNameKey, scene);
}

// ---- the local player ----

void GameManager::SpawnPlayer(float health, int weapon, Team team) {
  // The old player goes first, so a spawn that fails below leaves the client with no player and
  // State at NOT_SPAWNED.
  DestroyPlayer();
  if (!CurrentGameModeLogic()) {
    LogError("Couldn't spawn, current game mode logic is null");
    return;
  }
  const std::string templateName(TemplateFor(team));
  RoomProperties* room = RoomProperties::Instance();
  // Without room properties the player is placed at a default Vec3.
  const Vec3 position = room ? room->GetSpawn(team) : Vec3{};
  GameObject* object = IPlayerSpawner::Current().Instantiate(templateName, position, health, weapon, team);
  if (!object) {
    LogError("Failed instantiating player: the network service made no object for \"" + templateName + "\"");
    return;
  }
  Player = object;
}

void GameManager::DestroyPlayer() {
  State = LocalPlayerState::NOT_SPAWNED;
  GameObject* player = Player.Get();
  if (!player) return;
  // Cleared before the object is destroyed, so code reached during the destruction no longer finds
  // it through Player.
  Player = nullptr;
  const NetObject* link = player->GetComponent<NetObject>();
  NetView* view = link ? link->View() : nullptr;
  // An object whose view is ours is destroyed through the network; one without a view, or with
  // someone else's, is only destroyed locally.
  if (view && view->IsMine())
    NetMessaging::Current().Destroy(*view);
  else
    Destroy(player);
}

void GameManager::OnLocalSpawn(int, bool isLocal) {
  // Reads the field rather than CurrentGameModeLogic(), so a spawn never triggers BecomeCurrent
  // and its team reset.
  if (!isLocal || !currentGameModeLogic_) return;
  if (PlayerTeam* team = currentGameModeLogic_->GetTeam(TeamHelper::GetOurTeam())) team->RefreshGloves();
}

void GameManager::OnPlayerDeath(int victim, int killer, bool headshot, int weapon) {
  GameModeLogicBase* logic = LogicFor("OnPlayerDeath");
  if (!logic) return;
  logic->OnPlayerDeath(victim, killer, headshot, weapon);
  // A suicide's killer is the victim: not a kill.
  if (killer != victim && killer == NetRoom::Current().LocalActorNumber())
    logic->OnPlayerKill(victim, headshot, weapon);
}

// ---- rounds ----

void GameManager::OnPhase(RoundState state) {
  // Countdown is the phase that ends a round here; other phases leave the player alone.
  if (state != RoundState::Countdown) return;
  DestroyPlayer();
  if (GameModeLogicBase* logic = LogicFor("OnRoundEnd")) logic->OnRoundEnd();
}

void GameManager::SetupNextRound(GameMode mode, const std::string& nextScene) {
  TeamHelper::RemoveTeamAffiliation();
  // Runs before the new mode is written: a logic not yet resolved is looked up from the room's
  // mode, which should still be the old one.
  if (GameModeLogicBase* logic = LogicFor("ResetGameMode")) logic->ResetGameMode();
  SetNewGameMode(mode);
  SetNewScene(nextScene);
  // Only looks the next logic up to prepare it; the current logic is not replaced here.
  if (GameModeLogicBase* next = GetGameModeLogic(mode)) next->SetupNextRound();
  if (IKickRecord* kicks = IKickRecord::Current()) kicks->MarkCooldownTime();
}

}  // namespace brimhold
