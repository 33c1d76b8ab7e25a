#include "guard/movement_check.h"

#include <cmath>

#include "guard/body_state.h"

namespace brimhold::guard {
namespace {

float Horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Refills the budget to now; whether it still holds metres.
bool Holds(server::RateBucket& budget, double rate, double metres, std::uint32_t nowMs) {
  budget.Take(rate, nowMs, 0);
  return budget.tokens >= metres;
}

}  // namespace

bool MovementCheck::NearSpawn(Vec3 centre, const MapRules& map) {
  for (const Vec3& feet : map.spawnPoints)
    if (Horizontal(centre, feet) <= SpawnReachMetres && std::abs(centre.y - feet.y) <= SpawnHeightMetres) return true;
  return false;
}

const char* MovementCheck::Spawn(std::int32_t viewId, std::int32_t owner, Vec3 centre, const MapRules* map,
                                 std::uint32_t nowMs) {
  if (!map) return "a player spawned on a map the guard does not know";
  if (!NearSpawn(centre, *map)) return "a player spawned far from every spawn point";
  auto [spawns, first] = spawns_.try_emplace(owner);
  if (first) spawns->second.Fill(SpawnsPerSecond, nowMs);
  if (!spawns->second.Take(SpawnsPerSecond, nowMs)) return "a player respawned faster than the game respawns";
  TrackedBody& body = bodies_[viewId];
  body = {owner, centre, nowMs, {0, nowMs}, {0, nowMs}, {}};  // budgets fill from the spawn on
  return nullptr;
}

const char* MovementCheck::Move(std::int32_t viewId, const protocol::StreamEntry& entry, const MapRules* map,
                                std::uint32_t nowMs) {
  const auto found = bodies_.find(viewId);
  if (found == bodies_.end()) return nullptr;
  const std::optional<BodyState> state = ReadBodyState(entry);
  if (!state) return nullptr;
  TrackedBody& body = found->second;
  if (state->position) {
    if (!map) return "a player moved on a map the guard does not know";
    const Vec3 to = *state->position;
    const double sideways = std::max(0.0f, Horizontal(to, body.position) - RoundingMetres);
    const double rise = std::max(0.0f, to.y - body.position.y - RoundingMetres);
    if (!IsFinite(to) || !Holds(body.sideways, maxSpeed_, sideways, nowMs))
      return "a player moved faster than a player can";
    if (!Holds(body.rise, maxRiseSpeed_, rise, nowMs)) return "a player rose faster than a player can";
    body.sideways.tokens -= sideways;
    body.rise.tokens -= rise;
    body.position = to;
    body.atMs = nowMs;
  }
  if (state->weaponId) body.weapons.Hold(*state->weaponId, nowMs);
  return nullptr;
}

const TrackedBody* MovementCheck::BodyOf(std::int32_t actor) const {
  const TrackedBody* newest = nullptr;
  for (const auto& [viewId, body] : bodies_)
    if (body.owner == actor && (!newest || static_cast<std::int32_t>(body.atMs - newest->atMs) > 0)) newest = &body;
  return newest;
}

}  // namespace brimhold::guard
