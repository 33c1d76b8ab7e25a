#include "platform/math/quat.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace brimhold {
namespace {

// Unit quaternions (or directions) whose dot product is this close to 1 are the same: the
// gap is rounding, not a turn (about 0.16 degrees between rotations).
constexpr float kSameDot = 1.0f - 1e-6f;
// Below this length a quaternion or axis has no usable direction.
constexpr float kMinLength = 1e-6f;
// Beyond this sine of the pitch the yaw and roll axes line up (gimbal lock).
constexpr float kGimbalLockSine = 0.99999f;

glm::quat ToGlm(const Quat& q) {
  glm::quat g;
  g.x = q.x;
  g.y = q.y;
  g.z = q.z;
  g.w = q.w;
  return g;
}

Quat FromGlm(const glm::quat& g) { return {g.x, g.y, g.z, g.w}; }

Quat Scaled(const Quat& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

// Angles wrapped into 0..360 (never 360 itself, which rounding of a tiny negative gives).
float WrapDegrees(float degrees) {
  const float wrapped = Repeat(degrees, 360.0f);
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vec3 Quat::operator*(Vec3 v) const {
  const glm::vec3 r = glm::mat3_cast(ToGlm(*this)) * glm::vec3(v.x, v.y, v.z);
  return {r.x, r.y, r.z};
}

Quat Quat::Inverse(const Quat& q) {
  const float lengthSquared = Dot(q, q);
  if (lengthSquared == 0.0f) return q;
  return Scaled({-q.x, -q.y, -q.z, q.w}, 1.0f / lengthSquared);
}

Quat Quat::Normalize(const Quat& q) {
  const float length = std::sqrt(Dot(q, q));
  if (length < kMinLength) return Identity();
  return Scaled(q, 1.0f / length);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = axis.Normalized();
  if (unit == Vec3::Zero()) return Identity();
  const float half = degrees * Deg2Rad * 0.5f;
  const Vec3 v = unit * std::sin(half);
  return {v.x, v.y, v.z, std::cos(half)};
}

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return AngleAxis(yDegrees, Vec3::Up()) * AngleAxis(xDegrees, Vec3::Right()) * AngleAxis(zDegrees, Vec3::Forward());
}

Vec3 Quat::EulerAngles() const {
  // m[column][row] of Y × X × Z: row 1, column 2 is −sin(x).
  const glm::mat3 m = glm::mat3_cast(ToGlm(Normalized()));
  const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
  float yaw, roll;
  if (std::fabs(sinX) < kGimbalLockSine) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Yaw and roll turn about the same axis; put all of it in the yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  return {WrapDegrees(std::asin(sinX) * Rad2Deg), WrapDegrees(yaw * Rad2Deg), WrapDegrees(roll * Rad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f == Vec3::Zero()) return Identity();
  const Vec3 right = Vec3::Cross(up, f);
  if (right.SqrMagnitude() < kMinLength * kMinLength) return FromToRotation(Vec3::Forward(), f);
  const Vec3 r = right.Normalized();
  const Vec3 u = Vec3::Cross(f, r);
  const glm::mat3 basis(glm::vec3(r.x, r.y, r.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z));
  return Normalize(FromGlm(glm::quat_cast(basis)));
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.Normalized(), b = to.Normalized();
  if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
  const float d = Vec3::Dot(a, b);
  if (d >= kSameDot) return Identity();
  if (d <= -kSameDot) {
    // Opposite directions: half a turn about any axis across `from`.
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < kMinLength) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vec3 c = Vec3::Cross(a, b);
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat Quat::SlerpUnclamped(const Quat& a, const Quat& b, float t) {
  return Normalize(FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t)));
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  const Quat target = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
  return Normalize({LerpUnclamped(a.x, target.x, t), LerpUnclamped(a.y, target.y, t), LerpUnclamped(a.z, target.z, t),
                    LerpUnclamped(a.w, target.w, t)});
}

float Quat::Angle(const Quat& a, const Quat& b) {
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  if (d >= kSameDot) return 0.0f;
  return std::acos(d) * 2.0f * Rad2Deg;
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace brimhold
