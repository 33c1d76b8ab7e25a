#pragma once

namespace brimhold {

// Rotation quaternion; the default value is all zeros (not the identity), which the
// network change detectors rely on as their start value. Use Quat::Identity() for
// "no rotation".
struct Quat {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  constexpr bool operator==(const Quat&) const = default;
};

}  // namespace brimhold
