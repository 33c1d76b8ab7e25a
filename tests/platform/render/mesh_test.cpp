/*
 * Checks the generated shapes, the merging of meshes and the surface textures. Meshes are plain
 * triangle lists, three vertices to a triangle, so the tests walk them in steps of three and
 * derive face normals from the winding. Expected sizes follow from shapes centred on the origin.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh.h"
#include "platform/render/surface_look.h"

namespace brimhold {
namespace {

// Every triangle's normal points away from the shape's inside, and the stored normal is the
// face's own.
void ExpectClosedOutward(const MeshData& mesh, Vec3 inside) {
  ASSERT_EQ(mesh.vertices.size() % 3, 0u);
  for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
    const Vec3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position, c = mesh.vertices[i + 2].position;
    const Vec3 face = Vec3::Cross(b - a, c - a).Normalized();
    // The vector from the inside point to the triangle's middle must agree with the winding's
    // normal. This holds for convex shapes, with a point strictly inside.
    EXPECT_GT(Vec3::Dot(face, (a + b + c) / 3 - inside), 0) << "triangle " << i / 3;
    EXPECT_NEAR(Vec3::Dot(face, mesh.vertices[i].normal), 1, 1e-4f);
  }
}

TEST(MeshTest, ShapesFaceOutwardsWithTheirTriangleCounts) {
  struct Case {
    MeshShapeSpec spec;
    int triangles;
    Vec3 inside;
  };
  // A box has 6 faces of 2 triangles. The cylinder with 8 sides has 16 around it and 8 on each
  // end, 32 in all. The ramp's centre lies on its slope, so its inside point is moved below it.
  const Case cases[] = {
      {{MeshShape::Box, {2, 1, 3}}, 12, {}},
      {{MeshShape::Ramp, {1, 1, 1}}, 8, {0, -0.25f, 0.25f}},
      {{MeshShape::Wedge, {1, 1, 1}}, 8, {0, -0.2f, 0}},
      {{MeshShape::Cylinder, {1, 2, 1}, 8}, 32, {}},
      {{MeshShape::Capsule, {1, 2, 1}, 8}, 96, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.spec.kind));
    const MeshData mesh = BuildShape(c.spec);
    EXPECT_EQ(mesh.TriangleCount(), c.triangles);
    ExpectClosedOutward(mesh, c.inside);
  }
}

// With size {2, 1, 4} the ramp spans x ±1, y ±0.5 and z ±2, so its top vertices must sit at z = 2.
TEST(MeshTest, ARampRisesTowardsPlusZ) {
  const MeshData ramp = BuildShape({MeshShape::Ramp, {2, 1, 4}});
  for (const MeshVertex& v : ramp.vertices) {
    EXPECT_LE(std::abs(v.position.x), 1.0001f);
    if (v.position.y > 0.49f) {
      EXPECT_NEAR(v.position.z, 2, 1e-4f);
    }
  }
}

TEST(MeshTest, AppendScalesTurnsAndMoves) {
  MeshData merged;
  const MeshData box = BuildShape({MeshShape::Box});
  merged.Append(box, {10, 0, 0}, Quat::Euler(0, 90, 0), {4, 1, 1});
  merged.Append(box, {-10, 0, 0}, Quat::Identity(), Vec3::One());
  EXPECT_EQ(merged.TriangleCount(), 24);
  // The long side of the first box now lies along z.
  float maxZ = 0;
  // The first box fills the first 36 vertices, 12 triangles of 3. Scaled to 4 along x before the
  // turn, it reaches 2 along z.
  for (std::size_t i = 0; i < 36; ++i) maxZ = std::max(maxZ, merged.vertices[i].position.z);
  EXPECT_NEAR(maxZ, 2, 1e-4f);
  // Uneven scaling must not leave normals stretched.
  for (const MeshVertex& v : merged.vertices) EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4f);
}

TEST(SurfaceLookTest, TagsPickLooksAndEachLookHasItsOwnTexture) {
  EXPECT_EQ(SurfaceLookOfTag("Wood"), SurfaceLook::Wood);
  EXPECT_EQ(SurfaceLookOfTag("Metal"), SurfaceLook::Metal);
  EXPECT_EQ(SurfaceLookOfTag("Glass"), SurfaceLook::Untagged);
  EXPECT_EQ(SurfaceLookOfTag("Untagged"), SurfaceLook::Untagged);
  const auto concrete = GenerateSurfaceTexture(SurfaceLook::Concrete, 16);
  // Four bytes for each of 16 x 16 pixels.
  EXPECT_EQ(concrete.size(), 16u * 16 * 4);
  EXPECT_NE(concrete, GenerateSurfaceTexture(SurfaceLook::Wood, 16));
  // The same look and size must give the same bytes each time.
  EXPECT_EQ(concrete, GenerateSurfaceTexture(SurfaceLook::Concrete, 16));
  for (const std::uint8_t channel : GenerateSurfaceTexture(SurfaceLook::Plain, 4)) EXPECT_EQ(channel, 255);
}

}  // namespace
}  // namespace brimhold
