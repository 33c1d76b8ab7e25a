#include "platform/nav/nav_geometry.h"

#include <iterator>

namespace brimhold {
namespace {

// Corner i lies at +x when bit 0 is set, +y for bit 1, +z for bit 2; faces wind outwards.
constexpr std::uint32_t BoxTriangles[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                          2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

}  // namespace

void AddNavBox(NavGeometry& geometry, Vec3 center, Vec3 size, const Quat& rotation) {
  const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
  const Vec3 half = size * 0.5f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
    geometry.vertices.push_back(center + rotation * local);
  }
  for (std::uint32_t index : BoxTriangles) geometry.indices.push_back(first + index);
}

}  // namespace brimhold
