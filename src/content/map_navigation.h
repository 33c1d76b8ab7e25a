#pragma once

#include "content/map_data.h"
#include "platform/nav/nav_mesh.h"

namespace brimhold {

// The solid triangles of a map's blocks, for building its navigation mesh.
NavGeometry NavGeometryOf(const MapData& map);

// The navigation mesh of a map for the player's capsule. The first call for a map name
// builds it; later calls return the same mesh. The cache is process-wide on purpose: meshes
// are immutable, so the bots of every client context in the process share one per map.
// nullptr (logged once) when the map's blocks give no mesh.
const NavMesh* NavigationFor(const MapData& map);

}  // namespace brimhold
