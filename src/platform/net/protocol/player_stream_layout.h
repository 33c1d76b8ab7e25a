#pragma once

#include <cstdint>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/net/value.h"
#include "platform/net/value_record.h"

namespace brimhold {

// How the compact stream encoding carries a field. Fields visited without one keep their
// exact bits; the others are quantised within the bounds stream_codec.h states.
enum class StreamPrecision : std::uint8_t { Position, Rotation, Velocity, Angle };

// The player stream's records, declared once: the game writes and reads them with its own
// types, the stream codec (and anything on the server that reads player streams) with bytes
// for the enumerations. The order of the fields is the order Visit() names them.

// The movement part: the flags say which of position, rotation and velocity follow.
struct PlayerStreamMovement {
  static constexpr std::uint8_t kHasPosition = 128;
  static constexpr std::uint8_t kHasRotation = 32;
  static constexpr std::uint8_t kHasVelocity = 16;

  std::uint8_t flags = 0;  // the bits above; the rest stay 0
  float timestamp = 0;     // the owner's real time, seconds
  Vec3 position;
  Quat rotation = Quat::Identity();
  Vec3 velocity;

  bool Has(std::uint8_t mask) const { return (flags & mask) != 0; }

  template <class V> void Visit(V& v) {
    v(flags);
    v(timestamp);
    if (Has(kHasPosition)) v(position, StreamPrecision::Position);
    if (Has(kHasRotation)) v(rotation, StreamPrecision::Rotation);
    if (Has(kHasVelocity)) v(velocity, StreamPrecision::Velocity);
  }
};

// One whole serialisation of a player: the movement, then look, states, health and weapon.
template <class MoveState, class WeaponState, WeaponState kDefaultWeaponState = WeaponState{}>
struct BasicPlayerStreamItem {
  PlayerStreamMovement movement;
  float aimAngle = 0;  // look pitch, degrees, positive down
  MoveState movementState{};
  WeaponState weaponState = kDefaultWeaponState;
  float health = 100;
  std::int32_t weaponId = -1;  // -1: none

  template <class V> void Visit(V& v) {
    movement.Visit(v);
    v(aimAngle, StreamPrecision::Angle);
    v(movementState);
    v(weaponState);
    v(health);
    v(weaponId);
  }
};

// Collects a record's fields as the typed values a stream carries, in order.
using StreamValueCollector = ValueRecordWriter;

}  // namespace brimhold
