#include "guard/movement_check.h"

#include <cmath>
#include <optional>

#include "platform/net/protocol/stream_codec.h"

namespace brimhold::guard {
namespace {

float Horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The movement of an entry that is a whole player stream item or its movement alone.
std::optional<PlayerStreamMovement> MovementOf(const ValueArray& values) {
  protocol::PlayerStreamRecord item;
  if (protocol::ReadPlayerStreamRecord(values, item)) return item.movement;
  PlayerStreamMovement movement;
  if (protocol::ReadPlayerStreamRecord(values, movement)) return movement;
  return std::nullopt;
}

}  // namespace

bool MovementCheck::NearSpawn(Vec3 centre, const std::vector<Vec3>* spawns) {
  if (!spawns) return false;
  for (const Vec3& feet : *spawns)
    if (Horizontal(centre, feet) <= SpawnReachMetres && std::abs(centre.y - feet.y) <= SpawnHeightMetres) return true;
  return false;
}

bool MovementCheck::Spawn(std::int32_t viewId, Vec3 centre, const std::vector<Vec3>* spawns, std::uint32_t nowMs) {
  if (spawns && !spawns->empty() && !NearSpawn(centre, spawns)) return false;
  bodies_[viewId] = {centre, nowMs};
  return true;
}

bool MovementCheck::Move(std::int32_t viewId, const ValueArray& stream, const std::vector<Vec3>* spawns,
                         std::uint32_t nowMs) {
  const auto found = bodies_.find(viewId);
  if (found == bodies_.end()) return true;
  const std::optional<PlayerStreamMovement> movement = MovementOf(stream);
  if (!movement || !movement->Has(PlayerStreamMovement::kHasPosition)) return true;
  Body& body = found->second;
  const Vec3 position = movement->position;
  const float seconds = static_cast<float>(nowMs - body.atMs) / 1000.0f;
  const float reach = maxSpeed_ * (seconds + JitterSeconds) + SlackMetres;
  if (Horizontal(position, body.position) > reach && !NearSpawn(position, spawns)) return false;
  body = {position, nowMs};
  return true;
}

}  // namespace brimhold::guard
