#pragma once

#include "match/player_spawner.h"

namespace brimhold {

// Spawns the local player as a networked instantiation of the player template, with the
// player's instantiation data; the object is the one the client's object pool made.
class NetworkPlayerSpawner : public IPlayerSpawner {
public:
  GameObject* Instantiate(const std::string& templateName, Vec3 position, float health, int weapon, Team team) override;

  // The spawner of the current client context.
  static void InstallCurrent();
};

}  // namespace brimhold
