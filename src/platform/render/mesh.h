#pragma once

#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

// Flat-shaded triangles, three vertices each, front faces pointing out.
struct MeshData {
  std::vector<MeshVertex> vertices;

  int TriangleCount() const { return static_cast<int>(vertices.size() / 3); }
  // Adds the other mesh scaled, then turned, then moved (as a block is placed).
  void Append(const MeshData& other, Vec3 position, Quat rotation, Vec3 scale);
};

// The shapes scenery, players and weapons are made of, centred on the origin.
enum class MeshShape { Box, Ramp, Wedge, Cylinder, Capsule };

// Box, ramp and wedge fill `size`; a ramp rises from its -z edge to full height at +z, a
// wedge is a ridge along z. A cylinder and a capsule stand along y, `size.x` across.
struct MeshShapeSpec {
  MeshShape kind = MeshShape::Box;
  Vec3 size = Vec3::One();
  int segments = 8;  // round shapes: sides around
};

MeshData BuildShape(const MeshShapeSpec& spec);

}  // namespace brimhold
