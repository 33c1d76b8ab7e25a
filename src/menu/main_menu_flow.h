#pragma once

#include "platform/engine/component.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"

namespace brimhold {

// The start-up scene's one job: go on to the main menu.
class StartupFlow : public Component {
protected:
  void Start() override;
};

// The main menu as the match needs it: once in a room (joined, created or rejoined) it
// loads the room's map scene. With autoJoin it also joins a random room from the lobby, or
// has the server create a free-for-all room on a random map when none can be joined.
class MainMenuFlow : public Component, public NetCallbacks {
public:
  // For every main menu of the current client.
  static bool& AutoJoin();

  void OnJoinedLobby() override;
  void OnCreateRoomFailed(ErrorCode code, const std::string& message) override;
  void OnJoinedRoom() override;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

private:
  static void JoinOrCreate();
  void LoadRoomScene();

  Registration callbacks_;
};

}  // namespace brimhold
