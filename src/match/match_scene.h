#pragma once

#include <functional>
#include <string>

#include "content/map_data.h"
#include "platform/engine/scene.h"

namespace brimhold {

// How the match scenes of the current client are built.
struct MatchSceneSettings {
  // The headless game deploys by itself whenever the deploy menu is shown.
  bool autoDeploy = false;
  // Adds a map's scenery (colliders, play area) to the scene being built. Called first,
  // before the match objects; none until the map scene builder is installed.
  std::function<void(Scene&, const MapData&)> buildGeometry;

  static MatchSceneSettings& Current();
};

// Fills a match scene: the map's spawn points and overview camera (RoomProperties), the
// match manager with the four mode logics, the round timer, the mode content switch, the
// respawn listener, the deploy menu, the kick voter and the deferred destruction.
void BuildMatchScene(Scene& scene, const MapData& map);

// Registers "Startup", "Persistent", "MainMenu" and one scene per map read from
// <dataFolder>/maps, the player templates and the networked object pool of the current
// client. A map that fails to load is logged and has no scene. False when no map loaded.
bool InstallMatchClient(const std::string& dataFolder);

}  // namespace brimhold
