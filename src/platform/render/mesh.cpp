/*
 * Builds triangle lists for simple convex shapes centred on the origin and merges meshes under a
 * transform. BuildShape picks a builder, and each one ends in AddTriangle, which finds the outward
 * side itself, so builders may pass corners in either turning direction. Vertices are not shared
 * between triangles, and each triangle has one flat normal.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace brimhold {
namespace {

constexpr float kPi = 3.14159265f;

Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// One triangle of a convex shape, turned to face away from a point inside it.
void AddTriangle(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 inside = Vec3::Zero()) {
  Vec3 normal = Vec3::Cross(b - a, c - a);
  // A negative product means the normal points towards the inside. Swapping two corners along with
  // negating the normal keeps winding and normal in agreement, which back-face culling depends on.
  if (Vec3::Dot(normal, a - inside) < 0) {
    std::swap(b, c);
    normal = -normal;
  }
  normal = normal.Normalized();
  for (const Vec3 p : {a, b, c}) mesh.vertices.push_back({p, normal});
}

// The corners must run around the edge, as the quad is split along the diagonal from a to c.
void AddQuad(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside = Vec3::Zero()) {
  AddTriangle(mesh, a, b, c, inside);
  AddTriangle(mesh, a, c, d, inside);
}

MeshData Box(Vec3 h) {
  MeshData m;
  const auto p = [&](float x, float y, float z) { return Vec3{x * h.x, y * h.y, z * h.z}; };
  AddQuad(m, p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1));
  AddQuad(m, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));
  AddQuad(m, p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1));
  AddQuad(m, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));
  AddQuad(m, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));
  AddQuad(m, p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1));
  return m;
}

// A prism along z whose cross-section is a triangle with corners a, b, c (x, y).
MeshData Prism(Vec3 a, Vec3 b, Vec3 c, float halfZ) {
  MeshData m;
  const auto at = [](Vec3 v, float z) { return Vec3{v.x, v.y, z}; };
  // The centroid is strictly inside. The origin would not do for a ramp: it lies on the slope,
  // where the facing test gives 0.
  const Vec3 inside = (a + b + c) / 3;
  AddTriangle(m, at(a, -halfZ), at(b, -halfZ), at(c, -halfZ), inside);
  AddTriangle(m, at(a, halfZ), at(b, halfZ), at(c, halfZ), inside);
  for (const auto& [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
    AddQuad(m, at(u, -halfZ), at(v, -halfZ), at(v, halfZ), at(u, halfZ), inside);
  return m;
}

// A ramp is a prism along x whose side is the right triangle under the slope.
MeshData Ramp(Vec3 h) {
  MeshData side = Prism({-h.z, -h.y, 0}, {h.z, -h.y, 0}, {h.z, h.y, 0}, h.x);
  MeshData m;
  // The quarter turn lays the prism's z along x, which is why Ramp passes h.z as the
  // cross-section's half width and h.x as the half length.
  m.Append(side, Vec3::Zero(), Quat::Euler(0, -90, 0), Vec3::One());
  return m;
}

// Rings of points around y from the bottom to the top of a round shape: each ring is
// (height, radius).
MeshData Lathe(const std::vector<std::pair<float, float>>& rings, int segments) {
  MeshData m;
  segments = std::max(segments, 3);
  const auto at = [&](std::size_t ring, int s) {
    // The modulo makes the last point of a ring use angle 0 again, so the seam closes without a
    // rounding gap.
    const float angle = 2 * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
    return Vec3{std::cos(angle) * rings[ring].second, rings[ring].first, std::sin(angle) * rings[ring].second};
  };
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int s = 0; s < segments; ++s) {
      const Vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      // A ring of radius 0 is a single point, where one of the two triangles would have no area
      // and no normal. A cylinder of 8 segments thus has 8 + 16 + 8 = 32 triangles.
      if (rings[r].second > 0) AddTriangle(m, a, b, c);
      if (rings[r + 1].second > 0) AddTriangle(m, a, c, d);
    }
  }
  return m;
}

// The radius comes from h.x alone. The rings of radius 0 at both ends close it with flat discs.
MeshData Cylinder(Vec3 h, int segments) { return Lathe({{-h.y, 0}, {-h.y, h.x}, {h.y, h.x}, {h.y, 0}}, segments); }

MeshData Capsule(Vec3 h, int segments) {
  // Capped at half the height so the straight part cannot become negative: h.x 0.5 and h.y 1 give
  // radius 0.5 and straight 0.5.
  const float radius = std::min(h.x, h.y);
  const float straight = h.y - radius;
  std::vector<std::pair<float, float>> rings = {{-h.y, 0}};
  for (const float angle : {-60.f, -30.f}) {
    const float a = angle * kPi / 180;
    rings.push_back({-straight + std::sin(a) * radius, std::cos(a) * radius});
  }
  rings.push_back({-straight, radius});
  rings.push_back({straight, radius});
  for (const float angle : {30.f, 60.f}) {
    const float a = angle * kPi / 180;
    rings.push_back({straight + std::sin(a) * radius, std::cos(a) * radius});
  }
  rings.push_back({h.y, 0});
  return Lathe(rings, segments);
}

}  // namespace

void MeshData::Append(const MeshData& other, Vec3 position, Quat rotation, Vec3 scale) {
  // Normals take the inverse scale to stay perpendicular to stretched faces: scale (2, 1, 1) turns
  // (1, 1, 0) into (0.5, 1, 0) before normalising. No scale component may be 0.
  const Vec3 normalScale{1 / scale.x, 1 / scale.y, 1 / scale.z};
  vertices.reserve(vertices.size() + other.vertices.size());
  for (const MeshVertex& v : other.vertices)
    vertices.push_back(
        {rotation * Scale(v.position, scale) + position, (rotation * Scale(v.normal, normalScale)).Normalized()});
}

MeshData BuildShape(const MeshShapeSpec& spec) {
  const Vec3 half = spec.size * 0.5f;
  switch (spec.kind) {
    case MeshShape::Box:
      return Box(half);
    case MeshShape::Ramp:
      return Ramp(half);
    case MeshShape::Wedge:
      // The third corner sits above the middle, so the ridge runs along z.
      return Prism({-half.x, -half.y, 0}, {half.x, -half.y, 0}, {0, half.y, 0}, half.z);
    case MeshShape::Cylinder:
      return Cylinder(half, spec.segments);
    case MeshShape::Capsule:
      return Capsule(half, spec.segments);
  }
  return {};
}

}  // namespace brimhold
