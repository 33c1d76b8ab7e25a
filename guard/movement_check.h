#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/net/value.h"
#include "rules/movement_rules.h"

namespace brimhold::guard {

// Where each player body of a room was last seen, and whether where it says it is now
// could be reached from there: no faster than a player runs (with margins for jitter and
// being pushed), or a spawn point (a new round). Heights are not checked: falls are fast.
class MovementCheck {
public:
  static constexpr float PushFactor = 2;         // a pushed body outruns its own sprint
  static constexpr float JitterSeconds = 0.5f;   // entries that queued behind others
  static constexpr float SlackMetres = 2;        // rounding, a step up a ledge
  static constexpr float SpawnReachMetres = 3;   // a body this close to a spawn point has spawned
  static constexpr float SpawnHeightMetres = 3;  // capsule centre above the feet, and some

  // The fastest a body may cover ground, m/s.
  static constexpr float MaxSpeedOf(const MovementRules& movement) { return PushFactor * movement.runSpeed; }

  explicit MovementCheck(const MovementRules& movement = PlayerMovementRules) : maxSpeed_(MaxSpeedOf(movement)) {}
  float MaxSpeed() const { return maxSpeed_; }

  // A new player body: false when it is placed far from every spawn point (spawns: the
  // room's map, null when unknown, which accepts any place).
  bool Spawn(std::int32_t viewId, Vec3 centre, const std::vector<Vec3>* spawns, std::uint32_t nowMs);
  // The body's next stream entry: false when it moved too far since the last accepted one
  // and is not at a spawn point of the room's map.
  // Entries that are not a readable player stream, or carry no position, pass.
  bool Move(std::int32_t viewId, const ValueArray& stream, const std::vector<Vec3>* spawns, std::uint32_t nowMs);
  void Forget(std::int32_t viewId) { bodies_.erase(viewId); }

private:
  struct Body {
    Vec3 position;
    std::uint32_t atMs = 0;
  };
  static bool NearSpawn(Vec3 centre, const std::vector<Vec3>* spawns);

  float maxSpeed_;
  std::unordered_map<std::int32_t, Body> bodies_;
};

}  // namespace brimhold::guard
