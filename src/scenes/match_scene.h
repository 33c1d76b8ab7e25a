#pragma once

#include <string>

#include "rules/map_data.h"

namespace brimhold {

// How the match scenes of the current client are built.
struct MatchSceneSettings {
  // The headless game deploys by itself whenever the deploy menu is shown.
  bool autoDeploy = false;
  // The client plays by touch: the on-screen controls show from the start of each match
  // (otherwise from the first touch).
  bool touchControls = false;

  static MatchSceneSettings& Current();
};

// The long-lived objects: loaded additively once, kept across every scene load.
void BuildPersistentScene();

// Fills a match scene: the map's scenery (its blocks as colliders and the play area), its
// spawn points and overview camera (RoomProperties), the match manager with the four mode
// logics, the round timer, the mode content switch, the respawn listener, the deploy menu,
// the kick and round-end votes, the deferred destruction, and what the client's
// ScenePresentation adds (the HUD and the on-screen controls of the windowed game).
void BuildMatchScene(const MapData& map);

// Registers "Startup", "Persistent", "MainMenu" and one scene per map read from
// <dataFolder>/maps, the player templates and the networked object pool of the current
// client. A map that fails to load is logged and has no scene. False when no map loaded.
bool InstallMatchClient(const std::string& dataFolder);

}  // namespace brimhold
