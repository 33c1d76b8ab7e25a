#pragma once

#include <string>

#include "match/team.h"
#include "platform/math/vec3.h"

namespace brimhold {

class GameObject;

// Makes the local player's networked object for the match manager. The network side
// installs itself with the client's object pool; until then no player is made.
class IPlayerSpawner {
public:
  virtual ~IPlayerSpawner() = default;
  // The scene object made for the player's new view standing on `position` (its feet),
  // or null when none was made.
  virtual GameObject* Instantiate(const std::string& templateName, Vec3 position, float health, int weapon,
                                  Team team) = 0;

  static IPlayerSpawner& Current();
  // Not owned; null goes back to making no player.
  static void InstallCurrent(IPlayerSpawner* spawner);
};

}  // namespace brimhold
