#pragma once

#include "platform/math/vec3.h"

namespace brimhold {

// Rotation quaternion; the default value is all zeros (not the identity), which the
// network change detectors rely on as their start value. Use Quat::Identity() for
// "no rotation".
//
// Conventions: left-handed, y up, forward +z. Angles are in degrees. Euler angles apply
// z first, then x, then y (the rotation is Y × X × Z), so Euler(pitch, yaw, 0) pitches
// about the body's x axis and turns about the world's y axis. a × b rotates by b first.
struct Quat {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  constexpr bool operator==(const Quat&) const = default;

  // The rotation b, then this one.
  constexpr Quat operator*(const Quat& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  // Rotates the vector.
  Vec3 operator*(Vec3 v) const;

  static constexpr float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The opposite rotation; the zero quaternion stays zero.
  static Quat Inverse(const Quat& q);
  // The unit quaternion of q; a (near) zero quaternion gives the identity.
  static Quat Normalize(const Quat& q);
  Quat Normalized() const { return Normalize(*this); }

  static Quat Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // The Euler angles (as Euler takes them) of this rotation, each in 0..360.
  Vec3 EulerAngles() const;
  static Quat AngleAxis(float degrees, Vec3 axis);
  // The rotation whose forward (+z) is `forward` and whose up lies in the plane of forward
  // and `up`. A zero forward gives the identity; a forward along `up` turns the shortest way.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // The shortest rotation turning direction `from` onto direction `to`.
  static Quat FromToRotation(Vec3 from, Vec3 to);

  // Spherical interpolation along the shorter arc, t clamped to 0..1.
  static Quat Slerp(const Quat& a, const Quat& b, float t);
  static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
  // Normalised linear interpolation along the shorter arc, t clamped to 0..1.
  static Quat Lerp(const Quat& a, const Quat& b, float t);
  // The angle in degrees (0..180) of the turn from a to b; 0 for equal rotations, even
  // when rounding puts their dot product a hair above 1.
  static float Angle(const Quat& a, const Quat& b);
  // Turns from toward to by at most maxDegreesDelta, never past it.
  static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
};

}  // namespace brimhold
