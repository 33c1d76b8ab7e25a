/*
 * Takes the client from the start-up scene to the menu and from there into the room's map. Joining
 * a room, or starting the menu while already in one, ends in LoadRoomScene. With auto-join on,
 * being in the lobby leads to JoinOrCreate, and a failed creation leads there again.
 */
#include "menu/main_menu_flow.h"

#include "util/scene_utils.h"

#include <string>

#include "match/game_manager.h"
#include "match/load_manager.h"
#include "match/match_scene_names.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "menu/room_defaults.h"
#include "platform/context/client_context.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_room.h"

namespace brimhold {
namespace {

struct MenuSettings {
  bool autoJoin = false;
};

}  // namespace

void StartupFlow::Start() { SceneManager::Current().LoadScene(std::string(PropertyKeys::MainMenuSceneName)); }

bool& MainMenuFlow::AutoJoin() { return ClientContext::Current().Get<MenuSettings>().autoJoin; }

void MainMenuFlow::OnEnable() { callbacks_ = NetConnection::Current().AddCallbackTarget(*this); }

void MainMenuFlow::OnDisable() { callbacks_.Reset(); }

void MainMenuFlow::Start() {
  utility::AssertPersistentSceneIsLoaded();
  // The room or lobby may have been entered before this menu existed, in which case its callback
  // will not come, so both states are checked here.
  if (NetRoom::Current().InRoom())
    LoadRoomScene();
  else if (AutoJoin() && NetConnection::Current().InLobby())
    OnJoinedLobby();
}

void MainMenuFlow::OnJoinedLobby() {
  if (AutoJoin()) JoinOrCreate();
}

// One request, so that players who start together land in one room.
void MainMenuFlow::JoinOrCreate() {
  NetConnection& net = NetConnection::Current();
  net.JoinOrCreateRoom({}, RandomRoomID(), ChosenRoom(net.ServerTimestamp()));
}

void MainMenuFlow::OnCreateRoomFailed(ErrorCode, const std::string& message) {
  LogWarning("Creating a room failed: " + EscapeForLog(message));
  // Each retry draws a new room ID and takes a new server timestamp.
  if (AutoJoin()) JoinOrCreate();
}

void MainMenuFlow::OnJoinedRoom() {
  // The room scenes are cleared before the new one starts loading.
  GameManager::ClearRoomScenes();
  LoadRoomScene();
}

void MainMenuFlow::LoadRoomScene() {
  // The name below points into this local value, which must outlive the LoadScene call. Without an
  // accepted scene name the menu stays.
  const Value scene = RoomExtensions::GetProperty(PropertyKeys::SceneNameKey);
  const std::string* name = scene.As<std::string>();
  if (name && AcceptRoomScene(*name)) LoadManager::LoadScene(*name);
}

}  // namespace brimhold
