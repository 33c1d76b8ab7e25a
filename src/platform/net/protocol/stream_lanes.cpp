/*
 * Turns a player stream record's typed values into an array of whole-number lanes and back, and
 * checks lanes that came from elsewhere. Both directions share the constants below, so a change to
 * one alters what encoded numbers mean. Quantising stops at the first field that doesn't fit and
 * yields no lanes at all. The flags lane decides which vector and rotation lanes mean anything, so
 * decoding and checking both consult it before touching them.
 */
#include "platform/net/protocol/stream_lanes.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/net/value_record.h"

namespace brimhold::protocol {

namespace {

using Movement = PlayerStreamMovement;

// As a float this limit is exact (below 2^24), so the comparison in Quantise has no rounding
// slack: 8388607 / 512 is just under 16384 m.
constexpr std::int32_t kPositionLimit = (1 << 23) - 1;  // three bytes on the wire
constexpr std::int32_t kShortLimit = (1 << 15) - 1;     // two bytes: velocities, angles
// Smallest three: the largest component's index (2 bits) and sign (1 bit), the other three
// in 15 bits each.
constexpr int kRotationBits = 15;
// 16383, the greatest magnitude of a stored component; kRotationField, 32767, is the greatest lane
// value once the offset is added.
constexpr std::int32_t kRotationMax = (1 << (kRotationBits - 1)) - 1;
constexpr std::int32_t kRotationField = (1 << kRotationBits) - 1;
// No component but the largest can exceed 1/√2 in a unit quaternion, so scaling by √2 more spreads
// that narrower range over all 15 bits.
const float kRotationScale = static_cast<float>(kRotationMax) * std::sqrt(2.0f);
constexpr int kSmallerComponentLanes[] = {kLaneRotationA, kLaneRotationB, kLaneRotationC};

// Rounds to the nearest step: 1.3 m at 1/512 is 665.6, so 666, which decodes to about 1.3008. The
// range test must precede the cast, because converting an out-of-range float or NaN to an integer
// is undefined.
std::optional<std::int32_t> Quantise(float v, float step, std::int32_t limit) {
  const float q = std::round(v / step);
  if (!(std::fabs(q) <= static_cast<float>(limit))) return std::nullopt;  // NaN too
  return static_cast<std::int32_t>(q);
}

// On failure the lanes of earlier components are already written, so the caller must discard out.
bool QuantiseVector(const Vec3& v, float step, std::int32_t limit, StreamLanes& out, const int (&lanes)[3]) {
  const float parts[3] = {v.x, v.y, v.z};
  for (int i = 0; i < 3; ++i) {
    const std::optional<std::int32_t> q = Quantise(parts[i], step, limit);
    if (!q) return false;
    out.at[lanes[i]] = *q;
  }
  return true;
}

bool QuantiseRotation(const Quat& raw, StreamLanes& out) {
  const float norm = raw.x * raw.x + raw.y * raw.y + raw.z * raw.z + raw.w * raw.w;
  if (!(std::fabs(norm - 1.0f) <= 1e-4f)) return false;  // NaN fails too
  // The tolerated length error is divided out first, since decoding rebuilds the missing component
  // on the assumption that the squares sum to exactly 1.
  const float n = std::sqrt(norm);
  const float c[4] = {raw.x / n, raw.y / n, raw.z / n, raw.w / n};
  int largest = 0;
  for (int i = 1; i < 4; ++i)
    if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
  // A largest component of w = -0.9 gives 3 | 4 = 7. Keeping the sign lets decoding return the
  // same quaternion, not its negation.
  out.at[kLaneRotationLargest] = largest | (c[largest] < 0 ? 4 : 0);
  const int* lane = kSmallerComponentLanes;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    const auto q = static_cast<std::int32_t>(std::round(c[i] * kRotationScale));
    // The offset of 16384 makes the lane non-negative: a component of 0 is stored as 16384, and
    // the clamp keeps the result within 0 … 32767.
    out.at[*lane++] = std::clamp(q, -kRotationMax - 1, kRotationMax) + kRotationMax + 1;
  }
  return true;
}

Quat RotationOf(const StreamLanes& lanes) {
  const int largest = lanes.at[kLaneRotationLargest] & 3;
  float c[4] = {};
  float sum = 0;
  const int* lane = kSmallerComponentLanes;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    c[i] = static_cast<float>(lanes.at[*lane++] - kRotationMax - 1) / kRotationScale;
    sum += c[i] * c[i];
  }
  // Lanes can be in range yet describe no unit quaternion: three at 32767 give a sum of about 1.5.
  // The floor at 0 keeps the square root from returning NaN then.
  c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum)) * ((lanes.at[kLaneRotationLargest] & 4) ? -1.0f : 1.0f);
  return {c[0], c[1], c[2], c[3]};
}

Vec3 VectorOf(const StreamLanes& lanes, const int (&of)[3], float step) {
  return {static_cast<float>(lanes.at[of[0]]) * step, static_cast<float>(lanes.at[of[1]]) * step,
          static_cast<float>(lanes.at[of[2]]) * step};
}

// Fields whose flag is clear are not written, so out must arrive zeroed for their lanes to be 0 as
// StreamLanesInRange demands.
bool QuantiseMovement(const Movement& m, StreamLanes& out) {
  out.at[kLaneFlags] = m.flags;
  out.at[kLaneTimestamp] = std::bit_cast<std::int32_t>(m.timestamp);
  if (m.Has(Movement::kHasPosition) && !QuantiseVector(m.position, kPositionStep, kPositionLimit, out, kPositionLanes))
    return false;
  if (m.Has(Movement::kHasRotation) && !QuantiseRotation(m.rotation, out)) return false;
  return !m.Has(Movement::kHasVelocity) || QuantiseVector(m.velocity, kVelocityStep, kShortLimit, out, kVelocityLanes);
}

Movement MovementOf(const StreamLanes& lanes) {
  Movement m;
  // Flags come first because each Has() below reads them; a field without its flag keeps the
  // record's default.
  m.flags = static_cast<std::uint8_t>(lanes.at[kLaneFlags]);
  m.timestamp = std::bit_cast<float>(lanes.at[kLaneTimestamp]);
  if (m.Has(Movement::kHasPosition)) m.position = VectorOf(lanes, kPositionLanes, kPositionStep);
  if (m.Has(Movement::kHasRotation)) m.rotation = RotationOf(lanes);
  if (m.Has(Movement::kHasVelocity)) m.velocity = VectorOf(lanes, kVelocityLanes, kVelocityStep);
  return m;
}

bool Within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

// A vector that isn't carried must be all zeros, so equal records have equal lanes.
bool VectorInRange(const StreamLanes& lanes, const int (&of)[3], bool carried, std::int32_t limit) {
  for (int lane : of)
    if (carried ? !Within(lanes.at[lane], -limit, limit) : lanes.at[lane] != 0) return false;
  return true;
}

bool RotationInRange(const StreamLanes& lanes, bool carried) {
  if (!carried)
    return lanes.at[kLaneRotationLargest] == 0 && lanes.at[kLaneRotationA] == 0 && lanes.at[kLaneRotationB] == 0 &&
           lanes.at[kLaneRotationC] == 0;
  return Within(lanes.at[kLaneRotationLargest], 0, 7) && Within(lanes.at[kLaneRotationA], 0, kRotationField) &&
         Within(lanes.at[kLaneRotationB], 0, kRotationField) && Within(lanes.at[kLaneRotationC], 0, kRotationField);
}

}  // namespace

bool ReadPlayerStreamRecord(const ValueArray& values, PlayerStreamRecord& out) { return ReadRecordValues(values, out); }
bool ReadPlayerStreamRecord(const ValueArray& values, PlayerStreamMovement& out) {
  return ReadRecordValues(values, out);
}

// Tries the full item layout, then movement alone. The lanes start as PlayerItem, so only the
// second path sets the kind.
std::optional<StreamLanes> QuantiseStreamRecord(const ValueArray& values) {
  StreamLanes lanes;
  PlayerStreamRecord item;
  if (ReadPlayerStreamRecord(values, item)) {
    if (!QuantiseMovement(item.movement, lanes)) return std::nullopt;
    const std::optional<std::int32_t> aim = Quantise(item.aimAngle, kAngleStep, kShortLimit);
    if (!aim) return std::nullopt;
    lanes.at[kLaneAim] = *aim;
    lanes.at[kLaneMovementState] = item.movementState;
    lanes.at[kLaneWeaponState] = item.weaponState;
    lanes.at[kLaneHealth] = std::bit_cast<std::int32_t>(item.health);
    lanes.at[kLaneWeaponId] = item.weaponId;
    return lanes;
  }
  Movement movement;
  if (!ReadPlayerStreamRecord(values, movement) || !QuantiseMovement(movement, lanes)) return std::nullopt;
  lanes.kind = StreamRecordKind::Movement;
  return lanes;
}

// Expects lanes already in range: the byte casts would silently wrap, turning a weapon state of
// 256 into 0.
ValueArray StreamRecordValues(const StreamLanes& lanes) {
  if (lanes.kind == StreamRecordKind::Movement) return RecordValues(MovementOf(lanes));
  PlayerStreamRecord item;
  item.movement = MovementOf(lanes);
  item.aimAngle = static_cast<float>(lanes.at[kLaneAim]) * kAngleStep;
  item.movementState = static_cast<std::uint8_t>(lanes.at[kLaneMovementState]);
  item.weaponState = static_cast<std::uint8_t>(lanes.at[kLaneWeaponState]);
  item.health = std::bit_cast<float>(lanes.at[kLaneHealth]);
  item.weaponId = lanes.at[kLaneWeaponId];
  return RecordValues(item);
}

bool StreamLanesInRange(const StreamLanes& lanes) {
  const bool item = lanes.kind == StreamRecordKind::PlayerItem;
  if (!item && lanes.kind != StreamRecordKind::Movement) return false;
  // Checked before the flags are used, as MovementOf keeps only their low byte.
  if (!Within(lanes.at[kLaneFlags], 0, 255)) return false;
  if (!VectorInRange(lanes, kPositionLanes, lanes.Has(Movement::kHasPosition), kPositionLimit) ||
      !VectorInRange(lanes, kVelocityLanes, lanes.Has(Movement::kHasVelocity), kShortLimit) ||
      !RotationInRange(lanes, lanes.Has(Movement::kHasRotation)))
    return false;
  if (!item)
    return lanes.at[kLaneAim] == 0 && lanes.at[kLaneMovementState] == 0 && lanes.at[kLaneWeaponState] == 0 &&
           lanes.at[kLaneHealth] == 0 && lanes.at[kLaneWeaponId] == 0;
  // Timestamp, health and weapon id go unchecked because any 32 bits are a possible value for
  // them.
  return Within(lanes.at[kLaneAim], -kShortLimit, kShortLimit) && Within(lanes.at[kLaneMovementState], 0, 255) &&
         Within(lanes.at[kLaneWeaponState], 0, 255);
}

}  // namespace brimhold::protocol
