#include "util/vector_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace brimhold::Utility {
namespace {

// Lengths squared below this count as zero (directions that vanish in the projection).
constexpr float ZeroLengthSquared = 1e-15f;

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 RemoveComponentAlong(const Vec3& v, const Vec3& axis) {
  const float axisLengthSquared = Dot(axis, axis);
  if (axisLengthSquared < ZeroLengthSquared) return v;
  return v - axis * (Dot(v, axis) / axisLengthSquared);
}

float UnsignedAngle(const Vec3& a, const Vec3& b) {
  const float lengths = std::sqrt(Dot(a, a) * Dot(b, b));
  if (lengths < ZeroLengthSquared) return 0;
  const float cosine = std::clamp(Dot(a, b) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
}

bool Approximately(float a, float b) {
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8);
  return std::fabs(b - a) < tolerance;
}

float SignedAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

}  // namespace

float DistanceXY(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Approximately(const Vec3& a, const Vec3& b) {
  return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}

Vec3 Signed(const Vec3& angles) {
  return {SignedAngle(angles.x), SignedAngle(angles.y), SignedAngle(angles.z)};
}

float AngleAroundAxis(const Vec3& dirA, const Vec3& dirB, const Vec3& axis) {
  const Vec3 a = RemoveComponentAlong(dirA, axis);
  const Vec3 b = RemoveComponentAlong(dirB, axis);
  const float angle = UnsignedAngle(a, b);
  return Dot(axis, Cross(a, b)) < 0 ? -angle : angle;
}

}  // namespace brimhold::Utility
