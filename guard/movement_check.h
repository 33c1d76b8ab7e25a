#pragma once

#include <cstdint>
#include <unordered_map>

#include "guard/guard_rules.h"
#include "guard/held_weapons.h"
#include "platform/math/vec3.h"
#include "platform/net/protocol/stream_codec.h"
#include "rules/movement_rules.h"
#include "server/session.h"

namespace brimhold::guard {

// A player body of the room, as its accepted stream entries left it.
struct TrackedBody {
  std::int32_t owner = 0;
  Vec3 position;  // capsule centre
  std::uint32_t atMs = 0;
  float sideways = 0;           // metres it may still move sideways
  float rise = 0;               // metres it may still climb
  std::uint32_t budgetsMs = 0;  // when the budgets were last filled
  HeldWeapons weapons;
};

// Where each player body of a room is, and whether where it says it is now could be
// reached from there. Each body has a running budget of metres that fills with time, no
// faster than a player moves (with margins for being pushed) and holding two seconds of it,
// so that entries a stall bunched together pass but a fast run at any rate of entries does
// not; climbing has a budget of its own, as fast as a jump takes off; falls are free. A body appears only at a spawn
// point of the room's map, a member's bodies no faster than one a second, and no body moves
// on a map the guard does not know.
class MovementCheck {
public:
  static constexpr float PushFactor = 2;          // a pushed body outruns its own sprint
  static constexpr float SpawnReachMetres = 3;    // a body this close to a spawn point has spawned
  static constexpr float SpawnHeightMetres = 3;   // capsule centre above the feet, and some
  static constexpr double SpawnsPerSecond = 1;    // new bodies of one member, two at once at most
  static constexpr float RoundingMetres = 0.01f;  // of every move: the stream's quantising
  static constexpr float BudgetSeconds = 2;       // the movement a budget holds at most

  // The fastest a body may cover ground, m/s.
  static constexpr float MaxSpeedOf(const MovementRules& movement) { return PushFactor * movement.runSpeed; }

  explicit MovementCheck(const MovementRules& movement = PlayerMovementRules)
      : maxSpeed_(MaxSpeedOf(movement)), maxRiseSpeed_(movement.jumpSpeed) {}
  float MaxSpeed() const { return maxSpeed_; }

  // A new player body of owner's at centre: null when accepted, otherwise why not.
  const char* Spawn(std::int32_t viewId, std::int32_t owner, Vec3 centre, const MapRules* map, std::uint32_t nowMs);
  // The body's next stream entry: null when accepted, otherwise why not. Entries of views
  // that are not player bodies, and entries that are not a readable player stream, pass.
  const char* Move(std::int32_t viewId, const protocol::StreamEntry& entry, const MapRules* map, std::uint32_t nowMs);
  // A member's player body; null when it has none.
  const TrackedBody* BodyOf(std::int32_t actor) const;
  void Forget(std::int32_t viewId) { bodies_.erase(viewId); }
  void ForgetMember(std::int32_t actor) { spawns_.erase(actor); }

private:
  static bool NearSpawn(Vec3 centre, const MapRules& map);

  // Fills the body's budgets to now.
  void Refill(TrackedBody& body, std::uint32_t nowMs) const;

  float maxSpeed_;
  float maxRiseSpeed_;
  std::unordered_map<std::int32_t, TrackedBody> bodies_;         // by view
  std::unordered_map<std::int32_t, server::RateBucket> spawns_;  // by owner
};

}  // namespace brimhold::guard
