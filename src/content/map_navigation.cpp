/*
 * Turns a map's blocks into navigation geometry and keeps one mesh per map name for the whole
 * process.
 */
#include "content/map_navigation.h"

#include <map>
#include <mutex>

#include "platform/log/log.h"

namespace brimhold {

NavGeometry NavGeometryOf(const MapData& map) {
  NavGeometry geometry;
  for (const MapBlock& block : map.blocks) AddNavBox(geometry, block.position, block.size, block.rotation);
  return geometry;
}

const NavMesh* NavigationFor(const MapData& map) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<NavMesh>, std::less<>> meshes;
  // Held during the build too, so that two threads asking for the same map do not both build it.
  const std::lock_guard lock(mutex);
  auto found = meshes.find(map.name);
  if (found == meshes.end()) {
    std::string error;
    auto mesh = NavMesh::Build(NavGeometryOf(map), NavAgentFor(CharacterSettings{}), &error);
    if (!mesh) LogError("No navigation mesh for map " + map.name + ": " + error);
    // A failed build is stored as a null pointer, so it is not tried again.
    found = meshes.emplace(map.name, std::move(mesh)).first;
  }
  return found->second.get();
}

}  // namespace brimhold
