#include "localisation/language_helper.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/kick_record.h"
#include "match/load_manager.h"
#include "match/local_player_death.h"
#include "match/property_keys.h"
#include "match/round_timer.h"
#include "match/team_helper.h"
#include "platform/context/client_context.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_room.h"
#include "rules/map_names.h"
#include "util/utility_ui.h"

// How the match manager follows the room: players coming and going, the mode changing
// during play, and the connection being lost.

namespace brimhold {
namespace {

// The room's scene names, kept for the client until a room is joined.
struct RoomSceneCache {
  std::vector<std::string> sceneOptions;
};

std::vector<std::string>& SceneOptions() { return ClientContext::Current().Get<RoomSceneCache>().sceneOptions; }

std::vector<std::string> Split(const std::string& joined) {
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from <= joined.size()) {
    const std::size_t at = std::min(joined.find(PropertyKeys::SceneSeparator, from), joined.size());
    if (at > from) names.push_back(joined.substr(from, at - from));
    from = at + 1;
  }
  return names;
}

}  // namespace

std::vector<std::string> GameManager::GetRoomScenes() {
  std::vector<std::string>& cache = SceneOptions();
  if (!cache.empty()) return cache;
  NetRoom& room = NetRoom::Current();
  if (room.InRoom()) {
    const Value* all = room.Room()->CustomProperties.Find(std::string(PropertyKeys::AllScenesKey));
    const std::string* joined = all ? all->As<std::string>() : nullptr;
    cache = Split(joined ? *joined : "");
  } else {
    LogWarning("Using default scenes");
    cache.assign(std::begin(MapNames), std::end(MapNames));
  }
  return cache;
}

void GameManager::ClearRoomScenes() { SceneOptions().clear(); }

void GameManager::OnJoinedRoom() { ClearRoomScenes(); }

void GameManager::OnPlayerEnteredRoom(const RoomMember& player) {
  NetRoom& room = NetRoom::Current();
  if (!room.IsMasterClient()) return;
  if (IKickRecord* kicks = IKickRecord::Current(); kicks && kicks->WasKicked(player.UserId))
    room.CloseConnection(player.ActorNumber);
}

void GameManager::OnPlayerLeftRoom(const RoomMember& player) { EventHandler::OnPlayerDisconnectEvent(player); }

void GameManager::OnMasterClientSwitched(const RoomMember& master) {
  LogInfo("The old masterclient left, we have a new masterclient: " + EscapeForLog(master.NickName));
}

void GameManager::OnLeftRoom() { SceneManager::Current().LoadScene(std::string(PropertyKeys::MainMenuSceneName)); }

void GameManager::ReturnToMainMenu() { LoadManager::LoadScene(std::string(PropertyKeys::MainMenuSceneName)); }

void GameManager::OnDisconnected(DisconnectCause cause) {
  if (cause == DisconnectCause::ExceptionOnConnect) {
    LogError(std::string("Connecting failed: ") + ToString(cause));
    SceneManager::Current().LoadScene(std::string(PropertyKeys::MainMenuSceneName));
    return;
  }
  rejoin_ = cause == DisconnectCause::ClientTimeout;
  if (!rejoin_)
    ReturnToMainMenu();
  else if (NetConnection::Current().ReconnectAndRejoin())
    ReturnToMainMenu();
  else
    OfferReconnect();
}

// A refused rejoin asks again: confirming tries once more (and asks again if refused
// again); denying says the match is lost and returns to the main menu.
void GameManager::OfferReconnect() {
  UtilityUI::ShowConfirm(
      LanguageHelper::GetTranslation("err_reconnect"),
      [] {
        if (NetConnection::Current().ReconnectAndRejoin())
          ReturnToMainMenu();
        else if (GameManager* manager = Instance())
          manager->OfferReconnect();
      },
      [] { UtilityUI::ShowNotification("warn_load", [] { ReturnToMainMenu(); }); });
}

// The local phase after this change: the change's own "phase" when it carries one (the
// round timer may hear of it after this manager does).
bool GameManager::CountdownAfter(const PropertyTable& changed) {
  if (const Value* phase = changed.Find(std::string(PropertyKeys::RoundStateKey)))
    if (const std::uint8_t* raw = phase->As<std::uint8_t>())
      return *raw == static_cast<std::uint8_t>(RoundState::Countdown);
  const RoundTimer* timer = RoundTimer::Instance();
  return timer && timer->RoundPhase == RoundState::Countdown;
}

void GameManager::OnRoomPropertiesUpdate(const PropertyTable& changed) {
  const Value* modeValue = changed.Find(std::string(PropertyKeys::GameModeKey));
  const std::int32_t* raw = modeValue ? modeValue->As<std::int32_t>() : nullptr;
  if (raw && !IsDeclared(static_cast<GameMode>(*raw))) {
    LogWarning("Ignoring a game mode that is not a mode: " + std::to_string(*raw));
    raw = nullptr;
  }
  // A mode written during the countdown can reach a client after its next scene has
  // resolved the old one; the round's start then brings that client's logic up to the room's.
  const bool roundStarts = changed.Find(std::string(PropertyKeys::RoundStateKey)) != nullptr;
  const GameMode roomMode = raw ? static_cast<GameMode>(*raw) : CurrentGameMode();
  if (!CountdownAfter(changed) && (raw || roundStarts) && IsDeclared(roomMode) && currentGameModeLogic_ &&
      currentGameModeLogic_->Mode() != roomMode)
    SwitchGameMode(roomMode);
  if (GameModeLogicBase* logic = CurrentGameModeLogic()) logic->OnCustomPropertiesChanged(changed);
}

void GameManager::SwitchGameMode(GameMode newMode) {
  LogWarning("Current Game Mode Logic Not Null! Current: " + std::string(ToString(currentGameModeLogic_->Mode())) +
             ", Next: " + std::string(ToString(newMode)));
  currentGameModeLogic_->ResetGameMode();
  KillLocalPlayer();
  currentGameModeLogic_ = nullptr;
  if (GameModeLogicBase* next = GetGameModeLogic(newMode)) BecomeCurrent(*next);
}

void GameManager::KillLocalPlayer() {
  if (GameObject* player = Player.Get())
    if (auto* death = player->GetComponent<ILocalPlayerDeath>()) death->Suicide();
}

}  // namespace brimhold
