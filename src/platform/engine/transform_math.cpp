/*
 * Vector and quaternion arithmetic for rotations, with angles in degrees. FromEuler composes three
 * AngleAxis turns and ToEuler reads the angles back from the matrix of the same order, so the two
 * must change together. Zero lengths and zero divisors are answered with identity or 0.
 */
#include "platform/engine/transform_math.h"

#include <cmath>

namespace brimhold::transform_math {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

float SafeRatio(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// An angle in degrees brought into [0, 360).
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 becomes 270.
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which lies outside the range.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vec3 SafeDivide(Vec3 a, Vec3 b) {
  return {SafeRatio(a.x, b.x), SafeRatio(a.y, b.y), SafeRatio(a.z, b.z)};
}

Quat Multiply(Quat a, Quat b) {
  // As a rotation, b is applied first, then a.
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Inverse(Quat q) {
  const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (lengthSquared == 0.0f) return Quat::Identity();
  return {-q.x / lengthSquared, -q.y / lengthSquared, -q.z / lengthSquared, q.w / lengthSquared};
}

Quat Normalized(Quat q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length == 0.0f) return Quat::Identity();
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vec3 Rotate(Quat q, Vec3 v) {
  // v + 2w(u × v) + 2u × (u × v), with u the vector part.
  const Vec3 u{q.x, q.y, q.z};
  // The formula needs a unit q; t is 2(u × v), used in both later terms.
  const Vec3 t{2.0f * (u.y * v.z - u.z * v.y), 2.0f * (u.z * v.x - u.x * v.z),
               2.0f * (u.x * v.y - u.y * v.x)};
  const Vec3 uxt{u.y * t.z - u.z * t.y, u.z * t.x - u.x * t.z, u.x * t.y - u.y * t.x};
  return v + t * q.w + uxt;
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (length == 0.0f) return Quat::Identity();
  const float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length allows an axis of any length: 90 degrees about (0, 2, 0) gives y and w
  // of about 0.707.
  const float s = std::sin(half) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat FromEuler(Vec3 degrees) {
  const Quat yaw = AngleAxis(degrees.y, {0, 1, 0});
  const Quat pitch = AngleAxis(degrees.x, {1, 0, 0});
  const Quat roll = AngleAxis(degrees.z, {0, 0, 1});
  // Roll about z acts first, then pitch about x, then yaw about y.
  return Multiply(yaw, Multiply(pitch, roll));
}

Vec3 ToEuler(Quat q) {
  q = Normalized(q);
  // Entries of the rotation matrix R = Ry · Rx · Rz that the angles are read from.
  const float r02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float r12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float r10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  // r12 is -sin(pitch); rounding may carry it past 1, where asin gives NaN.
  const float sinPitch = std::fmax(-1.0f, std::fmin(1.0f, -r12));
  const float pitch = std::asin(sinPitch);
  if (std::fabs(sinPitch) > 0.9999f) {
    // Looking straight up or down: roll and yaw turn about the same axis, so roll is 0.
    const float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float r20 = 2.0f * (q.x * q.z - q.w * q.y);
    // At pitch 90, yaw 50 and roll 20 read back as yaw 30 and roll 0.
    return {Wrap360(pitch * kRadToDeg), Wrap360(std::atan2(-r20, r00) * kRadToDeg), 0.0f};
  }
  // asin covers only -90 to 90, so pitch 100 reads back as (80, 180, 180), the same rotation.
  return {Wrap360(pitch * kRadToDeg), Wrap360(std::atan2(r02, r22) * kRadToDeg),
          Wrap360(std::atan2(r10, r11) * kRadToDeg)};
}

}  // namespace brimhold::transform_math
