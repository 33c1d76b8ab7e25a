// The length-based operations of Vec2 and Vec3, written once for both.
#include <cmath>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace brimhold {
namespace {

// Below this length a vector has no usable direction.
constexpr float kMinNormalizeLength = 1e-5f;
// Below this product of the two lengths the angle between two vectors is undefined.
constexpr float kMinLengthProduct = 1e-15f;

template <class V> V NormalizedOf(V v) {
  const float length = v.Magnitude();
  // V{} is the zero vector; a NaN length fails the comparison too and gives zero.
  return length > kMinNormalizeLength ? v / length : V{};
}

template <class V> V MoveTowardsOf(V current, V target, float maxDistanceDelta) {
  const V toTarget = target - current;
  const float distance = toTarget.Magnitude();
  // The zero test stands apart because a negative step skips the second test, and dividing by a
  // zero distance would give NaN. A negative step moves away from the target.
  if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

template <class V> V ClampMagnitudeOf(V v, float maxLength) {
  // Comparing squares spares a vector that is short enough the square root.
  if (v.SqrMagnitude() <= maxLength * maxLength) return v;
  return v.Normalized() * maxLength;
}

template <class V> float AngleOf(V from, V to) {
  const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (lengths < kMinLengthProduct) return 0.0f;
  // Rounding can push the cosine of two parallel vectors just past 1, where acos gives NaN, hence
  // the clamp.
  return std::acos(Clamp(V::Dot(from, to) / lengths, -1.0f, 1.0f)) * Rad2Deg;
}

}  // namespace

float Vec2::Magnitude() const { return std::sqrt(SqrMagnitude()); }
Vec2 Vec2::Normalized() const { return NormalizedOf(*this); }
Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
  return MoveTowardsOf(current, target, maxDistanceDelta);
}
Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) { return ClampMagnitudeOf(v, maxLength); }
float Vec2::Angle(Vec2 from, Vec2 to) { return AngleOf(from, to); }

float Vec3::Magnitude() const { return std::sqrt(SqrMagnitude()); }
Vec3 Vec3::Normalized() const { return NormalizedOf(*this); }
Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
  return MoveTowardsOf(current, target, maxDistanceDelta);
}
Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) { return ClampMagnitudeOf(v, maxLength); }
float Vec3::Angle(Vec3 from, Vec3 to) { return AngleOf(from, to); }

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
  const float lengthSquared = onNormal.SqrMagnitude();
  if (lengthSquared < kMinNormalizeLength * kMinNormalizeLength) return Zero();
  // Dividing by the squared length means onNormal need not be a unit vector: v (3, 4, 0) on (2, 0,
  // 0) gives 6 / 4 = 1.5, so the result is (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / lengthSquared);
}

// A zero planeNormal leaves v unchanged, since Project then returns zero.
Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

}  // namespace brimhold
