/*
 * Turns a record into differences from an earlier one and back again. Most lanes are subtracted
 * directly, while positions are compared with where the mean velocity would have carried the base.
 * StreamDelta and ApplyStreamDelta must compute the identical prediction, so both ends need the
 * same base, rounding and limits; changing any of these on one side alone shifts the decoded
 * positions.
 */
#include "platform/net/protocol/stream_delta.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace brimhold::protocol {

namespace {

// After a longer gap, or when time does not advance, the base's position itself is the prediction.
constexpr float kMaxPredictedSeconds = 2.0f;
// Velocity units (1/128 m/s) summed for two velocities, times milliseconds, over this, make
// position units (1/512 m): the mean velocity times the time.
constexpr std::int64_t kMoveDivisor = 500;

bool IsPosition(int lane) { return lane == kLanePositionX || lane == kLanePositionY || lane == kLanePositionZ; }

// Unsigned arithmetic wraps, where signed overflow would be undefined. Timestamp lanes hold float
// bits whose difference may not fit, yet adding it back restores the exact value.
std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Subtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Rounds halves away from zero, alike for both signs: -750 over 500 gives -2. The divisor must be
// positive.
std::int64_t RoundedDivide(std::int64_t n, std::int64_t d) { return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d); }

// Where base's positions are predicted to be at now's timestamp; now's other lanes are known.
void PredictPositions(const StreamLanes& base, const StreamLanes& now, std::int32_t out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = base.at[kPositionLanes[i]];
  constexpr std::uint8_t kBoth = PlayerStreamMovement::kHasPosition | PlayerStreamMovement::kHasVelocity;
  if ((base.at[kLaneFlags] & kBoth) != kBoth || (now.at[kLaneFlags] & kBoth) != kBoth) return;
  const float seconds = std::bit_cast<float>(now.at[kLaneTimestamp]) - std::bit_cast<float>(base.at[kLaneTimestamp]);
  if (!(seconds > 0 && seconds <= kMaxPredictedSeconds)) return;  // NaN too
  const std::int64_t ms = std::lround(seconds * 1000.0f);
  for (int i = 0; i < 3; ++i) {
    // At a steady 2 m/s each velocity is 256, so 100 ms gives 512 * 100 / 500, rounded to 102
    // units, or about 0.2 m.
    const std::int64_t velocities =
        static_cast<std::int64_t>(base.at[kVelocityLanes[i]]) + static_cast<std::int64_t>(now.at[kVelocityLanes[i]]);
    out[i] = static_cast<std::int32_t>(out[i] + RoundedDivide(velocities * ms, kMoveDivisor));
  }
}

}  // namespace

// Both records should be of one kind: the delta takes now's, and ApplyStreamDelta refuses a base
// of another.
StreamLanes StreamDelta(const StreamLanes& base, const StreamLanes& now) {
  StreamLanes delta;
  delta.kind = now.kind;
  for (int lane = 0; lane < kStreamLaneCount; ++lane)
    if (!IsPosition(lane)) delta.at[lane] = Subtract(now.at[lane], base.at[lane]);
  std::int32_t predicted[3];
  PredictPositions(base, now, predicted);
  for (int i = 0; i < 3; ++i) delta.at[kPositionLanes[i]] = Subtract(now.at[kPositionLanes[i]], predicted[i]);
  return delta;
}

std::optional<StreamLanes> ApplyStreamDelta(const StreamLanes& base, const StreamLanes& delta) {
  if (base.kind != delta.kind) return std::nullopt;
  StreamLanes now;
  now.kind = delta.kind;
  // These lanes must be restored before predicting, which reads now's flags, timestamp and
  // velocities.
  for (int lane = 0; lane < kStreamLaneCount; ++lane)
    if (!IsPosition(lane)) now.at[lane] = Add(base.at[lane], delta.at[lane]);
  std::int32_t predicted[3];
  PredictPositions(base, now, predicted);
  for (int i = 0; i < 3; ++i) now.at[kPositionLanes[i]] = Add(predicted[i], delta.at[kPositionLanes[i]]);
  if (!StreamLanesInRange(now)) return std::nullopt;
  return now;
}

}  // namespace brimhold::protocol
