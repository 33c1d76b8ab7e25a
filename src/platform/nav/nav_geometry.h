#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

// Solid triangles in world units (metres, y up), three indices each, wound so that
// cross(b - a, c - a) points out of the solid: a face is walked on when that points up.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
};

// Adds the twelve triangles of a box: `size` is its full extent along its own axes, turned
// by `rotation` about its centre.
void AddNavBox(NavGeometry& geometry, Vec3 center, Vec3 size, const Quat& rotation = Quat::Identity());

}  // namespace brimhold
