/*
 * Tracks player bodies by view id and refuses spawns or moves the game's movement could not
 * produce. Spawn creates the record that Move then measures from, so entries for a view that never
 * spawned pass unjudged. An accepted move spends budget and becomes the new starting place; a
 * refused one leaves place and held weapon as they were.
 */
#include "guard/movement_check.h"

#include <cmath>

#include "guard/body_state.h"

namespace brimhold::guard {
namespace {

float Horizontal(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);  // not hypot: this runs for every entry of every body
}
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Height is tested apart from ground distance because the centre sits above the feet. A NaN
// coordinate fails these comparisons, so it is near no spawn point.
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
  // Replaces the whole record, so a view id spawned again keeps no old weapons or budget. Both
  // budgets start at 0: 500 ms later the body may have moved half a second's worth.
  body = {owner, centre, nowMs, 0, 0, nowMs, {}};  // budgets fill from the spawn on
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
    // std::max(0.0f, NaN) yields 0, so a NaN position would look like no movement at all; the
    // IsFinite test below is what refuses it.
    const float sideways = std::max(0.0f, Horizontal(to, body.position) - RoundingMetres);
    const float rise = std::max(0.0f, to.y - body.position.y - RoundingMetres);
    Refill(body, nowMs);
    if (!IsFinite(to) || !(sideways <= body.sideways)) return "a player moved faster than a player can";
    if (!(rise <= body.rise)) return "a player rose faster than a player can";
    // Spent only once both tests have passed, so a refused entry uses up neither budget.
    body.sideways -= sideways;
    body.rise -= rise;
    body.position = to;
    body.atMs = nowMs;
  }
  if (state->weaponId) body.weapons.Hold(*state->weaponId, nowMs);
  return nullptr;
}

// Adds the metres earned since the last fill, capped at BudgetSeconds' worth: at 10 m/s, 0.5 s
// adds 5 m and a long silence stops at 20 m.
void MovementCheck::Refill(TrackedBody& body, std::uint32_t nowMs) const {
  const float seconds = static_cast<float>(nowMs - body.budgetsMs) / 1000.0f;
  body.sideways = std::min(maxSpeed_ * BudgetSeconds, body.sideways + maxSpeed_ * seconds);
  body.rise = std::min(maxRiseSpeed_ * BudgetSeconds, body.rise + maxRiseSpeed_ * seconds);
  body.budgetsMs = nowMs;
}

// Picks the owner's body with the latest accepted position. The signed difference orders times
// correctly across a wrap of the clock. The pointer holds until that view is forgotten.
const TrackedBody* MovementCheck::BodyOf(std::int32_t actor) const {
  const TrackedBody* newest = nullptr;
  for (const auto& [viewId, body] : bodies_)
    if (body.owner == actor && (!newest || static_cast<std::int32_t>(body.atMs - newest->atMs) > 0)) newest = &body;
  return newest;
}

}  // namespace brimhold::guard
