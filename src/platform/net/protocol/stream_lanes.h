#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/net/protocol/player_stream_layout.h"
#include "platform/net/value.h"

namespace brimhold::protocol {

// The quantisation of the compact encoding: each field decodes within half a step of what
// was written, and one outside its range sends the whole entry tagged, exactly.
inline constexpr float kPositionStep = 1.0f / 512;  // metres, within ±16383 m
inline constexpr float kVelocityStep = 1.0f / 128;  // metres a second, within ±255 m/s
inline constexpr float kAngleStep = 1.0f / 128;     // degrees, within ±255°
// Each component of a rotation decodes within this of the written one, which must be a unit
// quaternion (to 1e-4 in its squared length).
inline constexpr float kRotationBound = 2e-4f;

// The player stream's records with their enumerations as bytes, as whatever reads player
// streams outside the game (the codec, the server) sees them.
using PlayerStreamRecord = BasicPlayerStreamItem<std::uint8_t, std::uint8_t>;
// A decoded entry's values as a record, when they are laid out exactly as one (types, count
// and order); false otherwise.
bool ReadPlayerStreamRecord(const ValueArray& values, PlayerStreamRecord& out);
bool ReadPlayerStreamRecord(const ValueArray& values, PlayerStreamMovement& out);

// A player stream record (player_stream_layout.h) as the whole numbers its compact encoding
// carries: quantised positions, velocities, angles and rotations, and the exact fields' bits.
// Deltas are taken lane by lane and name the lanes that changed in a varint mask, so the
// lanes a running, turning player changes in every entry come first: its first byte covers
// them. The rotation's three smaller components go 0 … 32767; of an upright body's turn,
// only the second or the third changes.
enum StreamLane : int {
  kLaneTimestamp,  // the float's bits
  kLaneVelocityX,
  kLaneVelocityZ,
  kLanePositionX,
  kLanePositionZ,
  kLaneRotationB,
  kLaneRotationC,
  kLaneVelocityY,
  kLanePositionY,
  kLaneRotationA,
  kLaneAim,
  kLaneRotationLargest,  // which component was left out (bits 0-1) and its sign (bit 2)
  kLaneHealth,           // the float's bits
  kLaneFlags,
  kLaneMovementState,
  kLaneWeaponState,
  kLaneWeaponId,
  kStreamLaneCount
};
// A vector's lanes, x y z.
inline constexpr int kPositionLanes[] = {kLanePositionX, kLanePositionY, kLanePositionZ};
inline constexpr int kVelocityLanes[] = {kLaneVelocityX, kLaneVelocityY, kLaneVelocityZ};

// Which record the lanes hold; the numbers are the entry shapes the codec writes.
enum class StreamRecordKind : std::uint8_t { Movement = 1, PlayerItem = 2 };

struct StreamLanes {
  StreamRecordKind kind = StreamRecordKind::PlayerItem;
  std::array<std::int32_t, kStreamLaneCount> at{};  // lanes a record leaves out stay 0

  bool Has(std::uint8_t movementFlag) const { return (at[kLaneFlags] & movementFlag) != 0; }
  friend bool operator==(const StreamLanes&, const StreamLanes&) = default;
};

// The lanes of values laid out as a record, when every quantised field is within its range;
// nothing otherwise (the entry then goes tagged).
std::optional<StreamLanes> QuantiseStreamRecord(const ValueArray& values);
// The record's values back, each quantised field within its bound of what was quantised.
ValueArray StreamRecordValues(const StreamLanes& lanes);
// Whether every lane holds what quantising could have given: anything decoded from a delta
// must pass before it is used.
bool StreamLanesInRange(const StreamLanes& lanes);

}  // namespace brimhold::protocol
