/*
 * Bakes the map's blocks into static meshes, grouped by surface look, and hands them to the
 * renderer.
 */
#include "visuals/map_geometry.h"

namespace brimhold {

MapGeometry MergeMapBlocks(const MapData& map) {
  const MeshData unitBox = BuildShape({MeshShape::Box});
  MapGeometry merged;
  for (const MapBlock& block : map.blocks)
    merged[static_cast<int>(SurfaceLookOfTag(block.surface))].Append(unitBox, block.position, block.rotation,
                                                                     block.size);
  return merged;
}

void UploadMapGeometry(Renderer& renderer, const MapData& map) {
  // Clearing comes first because AddStatic is called once per look and adds to the scenery already
  // there.
  renderer.ClearStatic();
  const MapGeometry merged = MergeMapBlocks(map);
  for (int look = 0; look < SurfaceLookCount; ++look) renderer.AddStatic(merged[look], static_cast<SurfaceLook>(look));
}

}  // namespace brimhold
