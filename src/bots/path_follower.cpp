/*
 * Steps through a path's corners and turns the direction to a point into movement axes. Next is
 * what advances the position in the path, so Arrived changes only after a call to it, while Goal
 * stays available after arrival.
 */
#include "bots/path_follower.h"

#include <cmath>

#include "platform/math/scalar.h"

namespace brimhold {

void PathFollower::Follow(std::vector<Vec3> corners) {
  corners_ = std::move(corners);
  next_ = 0;
}

std::optional<Vec3> PathFollower::Next(Vec3 feet) {
  // Loops so that several corners within reach are passed in one call.
  while (next_ < corners_.size()) {
    const Vec3 corner = corners_[next_];
    const float sideways = std::hypot(corner.x - feet.x, corner.z - feet.z);
    if (sideways > Reach || std::fabs(corner.y - feet.y) > ReachHeight) return corner;
    ++next_;
  }
  return std::nullopt;
}

std::optional<Vec3> PathFollower::Goal() const {
  if (corners_.empty()) return std::nullopt;
  return corners_.back();
}

MoveAxes AxesToward(Vec3 feet, float yawDegrees, Vec3 point) {
  const float dx = point.x - feet.x, dz = point.z - feet.z;
  const float length = std::hypot(dx, dz);
  if (length < 1e-4f) return {};
  const float yaw = yawDegrees * Deg2Rad;
  // Yaw 0 faces +z: a point straight along +x gives right 1, forward 0, and at yaw 90 it gives
  // right 0, forward 1.
  const float forward = (dx * std::sin(yaw) + dz * std::cos(yaw)) / length;
  const float right = (dx * std::cos(yaw) - dz * std::sin(yaw)) / length;
  return {right, forward};
}

}  // namespace brimhold
