/*
 * Chooses where the local player spawns, switches the overview camera and publishes the local
 * round-trip time. Awake registers the component for Instance, and Start sets off the repeating
 * ping. The phase listener captures this, so its registration is held from OnEnable and dropped in
 * OnDisable. GetSpawn only gathers positions and distances; ChooseSpawnPoint makes the choice.
 */
#include "match/room_properties.h"

#include "match/event_handler.h"
#include "match/player_extensions.h"
#include "match/player_stats.h"
#include "match/property_keys.h"
#include "match/scene_instance.h"
#include "match/spawn_selection.h"
#include "match/team_helper.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_room.h"

namespace brimhold {
namespace {

constexpr float kPingFirstDelay = 1;
constexpr float kPingInterval = 10;

// The integer Range leaves out its upper bound: a count of 3 gives 0, 1 or 2, so the result can
// index a list of that size.
std::size_t PickUniform(std::size_t count) {
  return static_cast<std::size_t>(RandomSource::Current().Range(0, static_cast<int>(count)));
}

std::vector<Vec3> EnemyPositions() {
  std::vector<Vec3> enemies;
  for (PlayerStats* stats : PlayerStats::GetAllPlayerObjects())
    if (TeamHelper::LocalPlayerCanDamage(*stats, false)) enemies.push_back(stats->transform().position());
  return enemies;
}

}  // namespace

RoomProperties* RoomProperties::Instance() { return SceneInstance<RoomProperties>::Get(); }

void RoomProperties::Awake() { SceneInstance<RoomProperties>::Set(this); }

void RoomProperties::OnEnable() {
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) {
    if (state == RoundState::Countdown) ToggleRoomCamera(true);
  });
}

void RoomProperties::OnDisable() { phaseListener_.Reset(); }

void RoomProperties::Start() {
  InvokeRepeating("RefreshPing", kPingFirstDelay, kPingInterval, [this] { RefreshPing(); });
}

Vec3 RoomProperties::GetSpawn(Team team) {
  SpawnChoiceInput input;
  std::vector<GameObject*> points;
  for (const auto& point : AllSpawnPoints)
    if (point) points.push_back(point.Get());
  if (points.empty()) {
    LogError("No spawn points in this map");
    return {};
  }
  // Empty handles were dropped above, so an index means the same point in points and in allPoints.
  // The preferred indices below depend on that.
  for (GameObject* point : points) input.allPoints.push_back(point->transform().position());
  for (const SpawnPointGroup& group : spawnPointGroups) {
    if (group.PreferredTeam != team) continue;
    for (const auto& preferred : group.SpawnPoints)
      for (std::size_t i = 0; i < points.size(); ++i)
        if (preferred == points[i]) input.preferred.push_back(i);
    // Only the first group for the side is used, even when its list is empty.
    break;
  }
  input.enemies = EnemyPositions();
  input.minimumDistance = MinimumSpawnDistanceFromEnemies;
  input.maximumDistance = MaximumSpawnDistanceFromEnemies;
  Vec3 spawn = input.allPoints[ChooseSpawnPoint(input, PickUniform)];
  RandomSource& random = RandomSource::Current();
  // Shifts the spot by up to one unit along x and z, leaving the height alone, so spawns at one
  // point seldom coincide.
  spawn.x += random.Range(-1.0f, 1.0f);
  spawn.z += random.Range(-1.0f, 1.0f);
  return spawn;
}

void RoomProperties::ToggleRoomCamera(bool enabled) {
  if (roomCamera) roomCamera->SetActive(enabled);
}

// The repeating call also fires outside a room, where there is nothing to write.
void RoomProperties::RefreshPing() {
  const NetRoom& room = NetRoom::Current();
  if (room.InRoom())
    PlayerExtensions::SetProperty(room.LocalPlayer(), PropertyKeys::PingKey, NetConnection::Current().RoundTripTime());
}

}  // namespace brimhold
