#pragma once

#include <vector>

#include "match/team.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/math/vec3.h"

namespace brimhold {

struct SpawnPointGroup {
  Team PreferredTeam = Team::None;
  std::vector<Handle<GameObject>> SpawnPoints;
};

// The map's spawn points and overview camera; chooses where the local player spawns and
// keeps the local player's "Ping" fresh.
class RoomProperties : public Component {
public:
  static RoomProperties* Instance();

  Handle<GameObject> roomCamera;
  std::vector<Handle<GameObject>> AllSpawnPoints;
  Handle<GameObject> LocalPlayer;  // the first-person rig, inactive until a spawn adopts it
  float MinimumSpawnDistanceFromEnemies = 65;
  float MaximumSpawnDistanceFromEnemies = 200;
  std::vector<SpawnPointGroup> spawnPointGroups;

  // Where the local player of that side is to appear; the origin for a map without points.
  Vec3 GetSpawn(Team team);
  void ToggleRoomCamera(bool enabled);
  void ResetRoom() { ToggleRoomCamera(true); }
  void RefreshPing();

protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

private:
  Registration phaseListener_;
};

}  // namespace brimhold
