#include "content/map_navigation.h"

#include <map>
#include <mutex>

#include "platform/log/log.h"

namespace brimhold {
namespace {

// The eight corners of a block, then its six faces as two triangles each, outward.
constexpr std::uint32_t BoxTriangles[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                          2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

void AddBlock(const MapBlock& block, NavGeometry& geometry) {
  const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
  const Vec3 half = block.size * 0.5f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
    geometry.vertices.push_back(block.position + block.rotation * local);
  }
  for (std::uint32_t index : BoxTriangles) geometry.indices.push_back(first + index);
}

}  // namespace

NavGeometry NavGeometryOf(const MapData& map) {
  NavGeometry geometry;
  geometry.vertices.reserve(map.blocks.size() * 8);
  geometry.indices.reserve(map.blocks.size() * std::size(BoxTriangles));
  for (const MapBlock& block : map.blocks) AddBlock(block, geometry);
  return geometry;
}

const NavMesh* NavigationFor(const MapData& map) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<NavMesh>, std::less<>> meshes;
  const std::lock_guard lock(mutex);
  auto found = meshes.find(map.name);
  if (found == meshes.end()) {
    std::string error;
    auto mesh = NavMesh::Build(NavGeometryOf(map), NavAgentFor(CharacterSettings{}), &error);
    if (!mesh) LogError("No navigation mesh for map " + map.name + ": " + error);
    found = meshes.emplace(map.name, std::move(mesh)).first;
  }
  return found->second.get();
}

}  // namespace brimhold
