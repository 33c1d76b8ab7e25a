#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

// The few vector and rotation operations the transform needs. Angles are in degrees;
// Euler angles are applied z first, then x, then y (roll, pitch, yaw), and read back in
// [0, 360).
namespace brimhold::transform_math {

Vec3 Scale(Vec3 a, Vec3 b);
// Component-wise a / b; a zero divisor gives 0 for that component.
Vec3 SafeDivide(Vec3 a, Vec3 b);

Quat Multiply(Quat a, Quat b);
Quat Inverse(Quat q);
// Unit length; a zero quaternion (the default value) becomes the identity.
Quat Normalized(Quat q);
Vec3 Rotate(Quat q, Vec3 v);

Quat AngleAxis(float degrees, Vec3 axis);
Quat FromEuler(Vec3 degrees);
Vec3 ToEuler(Quat q);

}  // namespace brimhold::transform_math
