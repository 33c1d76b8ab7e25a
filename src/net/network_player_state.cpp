/*
 * Value operations on one movement state: clearing, copying, blending and ordering.
 */
#include "net/network_player_state.h"

#include "platform/math/scalar.h"

namespace brimhold {

void NetworkPlayerState::Reset() { *this = NetworkPlayerState{}; }

// angularVelocity and encoding keep their old values; Extrapolate computes the angular velocity
// anew after its copy.
void NetworkPlayerState::Copy(const NetworkPlayerState& other) {
  timestamp = other.timestamp;
  position = other.position;
  aimPosition = other.aimPosition;
  velocity = other.velocity;
  rotation = other.rotation;
}

void NetworkPlayerState::AssignLerp(const NetworkPlayerState& a, const NetworkPlayerState& b, float t) {
  position = Vec3::Lerp(a.position, b.position, t);
  aimPosition = Vec3::Lerp(a.aimPosition, b.aimPosition, t);
  velocity = Vec3::Lerp(a.velocity, b.velocity, t);
  rotation = Quat::Slerp(a.rotation, b.rotation, t);
  timestamp = Lerp(a.timestamp, b.timestamp, t);
}

// Newer states order before older ones: 3.0 compared with 5.0 gives 1, and equal timestamps give
// 0.
int NetworkPlayerState::CompareTo(const NetworkPlayerState& other) const {
  const float difference = other.timestamp - timestamp;
  return (difference > 0) - (difference < 0);
}

}  // namespace brimhold
