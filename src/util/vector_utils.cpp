/*
 * Small vector and angle helpers that keep no state.
 */
#include "util/vector_utils.h"

#include <cmath>

#include "platform/math/scalar.h"

namespace brimhold::utility {
namespace {

// Wraps once, for angles from 0 to 360: 350 becomes -10, while 180 and negative angles stay as
// they are.
float SignedAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

}  // namespace

float DistanceXY(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Approximately(const Vec3& a, const Vec3& b) {
  return brimhold::Approximately(a.x, b.x) && brimhold::Approximately(a.y, b.y) && brimhold::Approximately(a.z, b.z);
}

Vec3 Signed(const Vec3& angles) { return {SignedAngle(angles.x), SignedAngle(angles.y), SignedAngle(angles.z)}; }

float AngleAroundAxis(const Vec3& dirA, const Vec3& dirB, const Vec3& axis) {
  const Vec3 a = Vec3::ProjectOnPlane(dirA, axis);
  const Vec3 b = Vec3::ProjectOnPlane(dirB, axis);
  const float angle = Vec3::Angle(a, b);
  // The angle itself carries no sign; the cross product's side of the axis supplies it, so
  // swapping dirA and dirB flips the result.
  return Vec3::Dot(axis, Vec3::Cross(a, b)) < 0 ? -angle : angle;
}

}  // namespace brimhold::utility
