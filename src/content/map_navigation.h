#pragma once

#include "platform/nav/nav_mesh.h"
#include "rules/map_data.h"

namespace brimhold {

// The solid triangles of a map's blocks, for building its navigation mesh.
NavGeometry NavGeometryOf(const MapData& map);

// The navigation mesh of a map for the player's capsule. The first call for a map name
// builds it; later calls return the same mesh. The cache is process-wide on purpose: meshes
// are immutable, so the bots of every client context in the process share one per map.
// nullptr (logged once) when the map's blocks give no mesh. A build takes a few tenths of a
// second; callers on several threads wait for the one that builds.
const NavMesh* NavigationFor(const MapData& map);

}  // namespace brimhold
