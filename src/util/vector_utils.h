#pragma once

#include "platform/math/vec3.h"

namespace brimhold::utility {

// Distance in the x-y plane; z is ignored.
float DistanceXY(const Vec3& a, const Vec3& b);

// Component-wise approximate equality, relative to the size of the components.
bool Approximately(const Vec3& a, const Vec3& b);

// Each Euler angle above 180 as angle - 360.
Vec3 Signed(const Vec3& angles);

// Signed angle in degrees between the projections of dirA and dirB on the plane normal to
// axis; negative when axis . (a' x b') < 0. 0 when either projection has no length.
float AngleAroundAxis(const Vec3& dirA, const Vec3& dirB, const Vec3& axis);

}  // namespace brimhold::utility
