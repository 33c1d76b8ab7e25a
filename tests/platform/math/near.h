/*
 * Comparison helpers for the math tests that return an AssertionResult, so a failed EXPECT_TRUE
 * prints both values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace brimhold {

inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  const Vec3 d = actual - expected;
  // Each component is compared on its own. A NaN makes its comparison false and so fails the
  // check.
  if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
  return Near(Vec3(actual.x, actual.y, 0), Vec3(expected.x, expected.y, 0), tolerance);
}

// The same rotation: q and −q turn alike.
inline testing::AssertionResult SameRotation(const Quat& a, const Quat& b) {
  const float d = std::fabs(Quat::Dot(a, b));
  // For unit quaternions the dot is the cosine of half the angle between them, so this limit
  // accepts rotations up to about 0.5 degrees apart.
  if (d > 1.0f - 1e-5f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") is not (" << b.x
                                     << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

}  // namespace brimhold
