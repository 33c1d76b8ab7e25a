#pragma once

#include <cstdint>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/net/protocol/player_stream_layout.h"

namespace brimhold {

// One movement state of a remote player as its owner sent it, stamped with the owner's
// clock; states compare by timestamp.
struct NetworkPlayerState {
  // Flags of the player stream's first byte.
  static constexpr std::uint8_t SyncPosMask = PlayerStreamMovement::kHasPosition;
  static constexpr std::uint8_t SyncRotMask = PlayerStreamMovement::kHasRotation;
  static constexpr std::uint8_t SyncVelocityMask = PlayerStreamMovement::kHasVelocity;
  static constexpr std::uint8_t PositionalRestMask = 8;
  static constexpr std::uint8_t RotationalRestMask = 4;

  float timestamp = 0;  // owner's clock, seconds
  Vec3 position;
  Vec3 aimPosition;  // carried along by interpolation, never sent
  Vec3 velocity;
  Vec3 angularVelocity;  // degrees per second per axis, computed here
  Quat rotation = Quat::Identity();
  // The rest bits are never set (the sender never sends them, the reader never stores the
  // flags), so no state is treated as at rest.
  std::uint8_t encoding = 0;

  bool AtPositionalRest() const { return (encoding & PositionalRestMask) != 0; }
  bool AtRotationalRest() const { return (encoding & RotationalRestMask) != 0; }

  void Reset();
  // Timestamp, position, aim position, velocity and rotation.
  void Copy(const NetworkPlayerState& other);
  // Clamped interpolation from a to b: linear for the vectors and the timestamp, spherical
  // for the rotation.
  void AssignLerp(const NetworkPlayerState& a, const NetworkPlayerState& b, float t);
  // The sign of (other's timestamp - own timestamp).
  int CompareTo(const NetworkPlayerState& other) const;
};

}  // namespace brimhold
