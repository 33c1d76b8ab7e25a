#pragma once

#include <cstdint>

#include "character/movement_state.h"
#include "net/network_player_state.h"
#include "net/stream_fields.h"
#include "platform/log/log.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "weapons/player_state.h"

namespace brimhold {

// The player stream: what the owner of a player object writes at the serialisation rate
// and every other client reads back, one typed value per field in the order Visit() names.

// The movement part: the flags say which of position, rotation and velocity follow.
struct PlayerStreamMovement {
  std::uint8_t flags = 0;  // NetworkPlayerState's Sync masks; the rest bits stay 0
  float timestamp = 0;     // the owner's real time, seconds
  Vec3 position;
  Quat rotation = Quat::Identity();
  Vec3 velocity;

  bool Has(std::uint8_t mask) const { return (flags & mask) != 0; }

  template <class V> void Visit(V& v) {
    v(flags);
    v(timestamp);
    if (Has(NetworkPlayerState::SyncPosMask)) v(position);
    if (Has(NetworkPlayerState::SyncRotMask)) v(rotation);
    if (Has(NetworkPlayerState::SyncVelocityMask)) v(velocity);
  }
};

// One whole serialisation of a player.
struct PlayerStreamItem {
  PlayerStreamMovement movement;
  float aimAngle = 0;  // look pitch, degrees, positive down
  MovementState movementState = MovementState::Standing;
  PlayerState weaponState = PlayerState::Idle;
  float health = 100;
  std::int32_t weaponId = -1;  // -1: none

  template <class V> void Visit(V& v) {
    movement.Visit(v);
    v(aimAngle);
    v(movementState);
    v(weaponState);
    v(health);
    v(weaponId);
  }
};

// Reads a whole record of the player stream, or logs the failure; a record that did not
// read whole must change nothing.
template <class Record> bool ReadPlayerStream(NetStream& stream, Record& record) {
  if (ReadRecord(stream, record)) return true;
  LogError("Failed deserializing.");
  return false;
}

}  // namespace brimhold
