#pragma once

// One client in an offline room (a local room of one, no server) in a match scene, on
// the engine's manual clock: for what the match does on a single client.

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "match/game_manager.h"
#include "menu/room_defaults.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/network_service.h"
#include "presentation/match_presentation.h"
#include "scenes/match_scene.h"
#include "shop/deploy_menu.h"

namespace brimhold::testing {

class OfflineMatch : public EngineTest {
protected:
  void SetUp() override {
    engine_.SetNetworkDispatch([this] { net_.Service(); });
    // An offline room's server time is the service's clock: let it follow the game clock.
    net_.SetClock([time = &Time::Current()] { return time->realtimeSinceStartup(); });
    if (windowed_) InstallMatchPresentation();
    ASSERT_TRUE(InstallMatchClient(BRIMHOLD_SOURCE_DIR "/data"));
    ASSERT_TRUE(net_.SetOfflineMode(true));
  }

  // Enters an offline room with these properties and its map's scene.
  void EnterRoom(const std::function<void(PropertyTable&)>& edit = {}) {
    RoomOptions options = RandomFreeForAllRoom(net_.ServerTimestamp());
    options.properties.Set("LevelName", "Urban");
    if (edit) edit(options.properties);
    ASSERT_TRUE(net_.CreateRoom("solo", options));
    Frames(1);
    ASSERT_TRUE(net_.InRoom());
    SceneManager::Current().LoadScene("Urban");
    Frames(2);
    manager_ = GameManager::Instance();
    ASSERT_NE(manager_, nullptr);
  }

  // Deploys from the menu once the match screens have opened (two seconds after the scene).
  void Deploy() {
    Frames(110);
    DeployMenu::Instance()->Deploy();
    Frames(2);
  }

  // The windowed game's client (HUD, touch controls, animated bodies) unless cleared
  // before SetUp: then the headless one of the bots and the room server.
  bool windowed_ = true;
  NetworkService& net_ = NetworkService::Instance();
  GameManager* manager_ = nullptr;
};

}  // namespace brimhold::testing
