#pragma once

#include <array>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "rules/map_data.h"

namespace brimhold {

// A map's blocks merged into one mesh per surface look, so the scenery is a handful of
// draws however many blocks it has.
using MapGeometry = std::array<MeshData, SurfaceLookCount>;

MapGeometry MergeMapBlocks(const MapData& map);

// Replaces the renderer's scenery with the map's.
void UploadMapGeometry(Renderer& renderer, const MapData& map);

}  // namespace brimhold
