/*
 * Builds a NavMesh from raw triangles, with Recast doing the voxel and polygon stages and Detour
 * packing the result into a single tile. The agent and geometry are checked first, because the
 * grid settings divide by the agent's radius and the later stages read vertices by index. Voxelise
 * then produces the walkable spans and BuildTileData turns them into the tile. The first stage to
 * fail sets the error text and ends the build with nullptr. Recast's intermediate objects sit in
 * smart pointers, so early returns free them; the tile buffer is a raw pointer that passes to the
 * Detour mesh.
 */
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <limits>

#include "platform/nav/nav_mesh_impl.h"

namespace brimhold {
namespace {

// Voxel sizes: a quarter of the player's width sideways keeps doorways open; a tenth of a
// metre upwards resolves the steps of stairs.
constexpr float CellsPerRadius = 2;
constexpr float CellHeight = 0.1f;
// A larger field would take too long to build and too much memory to hold.
constexpr int MaxCellsPerSide = 4096;
// Heights are held in 13 bits of voxels.
constexpr float MaxHeightRange = 8000 * CellHeight;
// Detour's standard limit per polygon is also 6; with more, dtCreateNavMeshData refuses the mesh.
constexpr int VertsPerPolygon = 6;
constexpr unsigned short WalkableFlag = 1;

// Recast objects must go back through their own free functions. Taking the function as a template
// argument keeps the deleter stateless.
template <class T, void (*Free)(T*)> struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using RecastPtr = std::unique_ptr<T, RecastFree<T, Free>>;
using Heightfield = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// The geometry as Recast reads it, or an error text when it cannot be read.
struct Soup {
  std::vector<float> vertices;
  std::vector<int> triangles;
  int vertexCount = 0;
  int triangleCount = 0;
};

// Returns an empty string on success. After an error the soup may be partly filled and its counts
// are still 0, so it must not be used.
std::string ReadSoup(const NavGeometry& geometry, Soup& soup) {
  if (geometry.indices.empty() || geometry.indices.size() % 3 != 0) return "the geometry holds no whole triangles";
  // Each vertex takes three floats and Recast indexes them with int, so vertices are limited to a
  // third of int's range.
  if (geometry.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3) ||
      geometry.indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return "the geometry is too large";
  for (const Vec3& v : geometry.vertices) {
    // A NaN or infinite coordinate would spoil the bounds and with them the grid size.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not a finite point";
    soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
  }
  for (std::uint32_t index : geometry.indices) {
    // Recast looks vertices up without a range check, so a bad index has to stop here.
    if (index >= geometry.vertices.size()) return "a triangle names a vertex that is not there";
    soup.triangles.push_back(static_cast<int>(index));
  }
  soup.vertexCount = static_cast<int>(geometry.vertices.size());
  soup.triangleCount = static_cast<int>(geometry.indices.size() / 3);
  return {};
}

std::string ReadAgent(const NavAgent& agent) {
  // Phrased as what must hold, so a NaN in a field fails its comparison and is refused. The radius
  // must be above 0 because the cell size is derived from it.
  const bool sane = agent.radius > 0 && agent.radius < 10 && agent.height > 0 && agent.height < 100 &&
                    agent.maxClimb >= 0 && agent.maxClimb < agent.height && agent.maxSlopeDegrees >= 0 &&
                    agent.maxSlopeDegrees < 90;
  return sane ? std::string() : "the agent's size or limits are out of range";
}

// Needs a checked agent and a soup with at least one vertex. The default agent (radius 0.5, height
// 2, climb 0.3) gets cells of 0.25 by 0.1, a height of 20 voxels, a climb of 3 and a radius of 2
// cells.
rcConfig ConfigFor(const Soup& soup, const NavAgent& agent) {
  rcConfig config{};
  config.cs = agent.radius / CellsPerRadius;
  config.ch = CellHeight;
  config.walkableSlopeAngle = agent.maxSlopeDegrees;
  // Height and radius round up while climb rounds down, so voxel rounding makes the agent bigger
  // and less able rather than letting it through too tight a gap.
  config.walkableHeight = static_cast<int>(std::ceil(agent.height / config.ch));
  // A small allowance so that a climb of exactly a whole number of voxels is kept whole.
  config.walkableClimb = static_cast<int>(std::floor(agent.maxClimb / config.ch + 1e-3f));
  config.walkableRadius = static_cast<int>(std::ceil(agent.radius / config.cs));
  // Twelve metres expressed in cells: 48 at a cell size of 0.25.
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  // Region areas count cells, so they scale with the agent's radius. At a cell size of 0.25,
  // isolated areas under 64 cells, or 4 square metres, are dropped.
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = VertsPerPolygon;
  config.detailSampleDist = config.cs * 6;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(soup.vertices.data(), soup.vertexCount, config.bmin, config.bmax);
  // The grid size follows from the bounds and the cell size, so both must be set by now.
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  return config;
}

// Voxelises the solid and keeps the spans an agent stands on.
CompactHeightfield Voxelise(rcContext& context, const rcConfig& config, const Soup& soup, std::string& error) {
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                     config.ch)) {
    error = "out of memory for the height field";
    return nullptr;
  }
  // Every triangle starts as unwalkable and the next call marks only those facing up within the
  // slope limit. Steep ones are still rasterised, so they stand as obstacles.
  std::vector<unsigned char> areas(soup.triangleCount, RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, soup.vertices.data(), soup.vertexCount,
                          soup.triangles.data(), soup.triangleCount, areas.data());
  if (!rcRasterizeTriangles(&context, soup.vertices.data(), soup.vertexCount, soup.triangles.data(), areas.data(),
                            soup.triangleCount, *solid, config.walkableClimb)) {
    error = "the triangles could not be voxelised";
    return nullptr;
  }
  // Makes low obstacles within a climb of walkable ground walkable, such as a kerb. It runs before
  // the height filter, which can then still clear those without enough headroom; the other way
  // round they would be restored.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  // No ledge filter: it takes every stair tread whose neighbours rise and fall by a step
  // each for a ledge and closes narrow stairs. Edges stay edges without it, since spans
  // only join within a climb, and the erosion below keeps the agent's radius from them.
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfield open(rcAllocCompactHeightfield());
  // The order matters: erosion shrinks the area first, the distance field measures what is left,
  // and the regions grow from that field. The border of 0 suits a single tile, which has no
  // neighbours to match.
  if (!open || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *open) ||
      !rcErodeWalkableArea(&context, config.walkableRadius, *open) || !rcBuildDistanceField(&context, *open) ||
      !rcBuildRegions(&context, *open, 0, config.minRegionArea, config.mergeRegionArea)) {
    error = "the walkable area could not be divided into regions";
    return nullptr;
  }
  return open;
}

// Turns the walkable spans into Detour's tile data (owned by the returned buffer on success).
bool BuildTileData(rcContext& context, const rcConfig& config, const NavAgent& agent, rcCompactHeightfield& open,
                   unsigned char*& data, int& size, std::string& error) {
  ContourSet contours(rcAllocContourSet());
  PolyMesh polys(rcAllocPolyMesh());
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!contours || !polys || !detail ||
      !rcBuildContours(&context, open, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) ||
      !rcBuildPolyMeshDetail(&context, *polys, open, config.detailSampleDist, config.detailSampleMaxError, *detail)) {
    error = "the walkable area could not be turned into polygons";
    return false;
  }
  // Recast counts an empty polygon mesh as a success, so this case needs its own check.
  if (polys->npolys == 0) {
    error = "nothing in the geometry is walkable";
    return false;
  }
  // Recast leaves the flags to the caller. A standard Detour filter passes only polygons that
  // share a flag with its include mask, so one left at 0 would not be walked on.
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

  // The parameters only borrow the arrays of polys and detail. dtCreateNavMeshData copies them
  // into a new buffer, so both meshes can be freed on return.
  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in metres, unlike the voxel counts of the same names in config.
  params.walkableHeight = agent.height;
  params.walkableRadius = agent.radius;
  params.walkableClimb = agent.maxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  // The tree lets Detour find the polygons near a point without scanning the whole tile.
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "the polygons do not fit a navigation mesh";
    return false;
  }
  return true;
}

std::unique_ptr<dtNavMesh, DetourMeshFree> BuildDetourMesh(const NavGeometry& geometry, const NavAgent& agent,
                                                           std::string& error) {
  Soup soup;
  error = ReadAgent(agent);
  if (error.empty()) error = ReadSoup(geometry, soup);
  if (!error.empty()) return nullptr;
  const rcConfig config = ConfigFor(soup, agent);
  // Checked before any voxel memory is allocated. At a cell size of 0.25 the limit is 1024 metres
  // per side.
  if (config.width > MaxCellsPerSide || config.height > MaxCellsPerSide ||
      config.bmax[1] - config.bmin[1] > MaxHeightRange) {
    error = "the geometry is too large";
    return nullptr;
  }
  // False turns Recast's logging and timers off.
  rcContext context(false);
  CompactHeightfield open = Voxelise(context, config, soup, error);
  unsigned char* data = nullptr;
  int size = 0;
  // Nothing leaks here: data is filled only when BuildTileData succeeds.
  if (!open || !BuildTileData(context, config, agent, *open, data, size, error)) return nullptr;

  std::unique_ptr<dtNavMesh, DetourMeshFree> mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    error = "out of memory for the navigation mesh";
    return nullptr;
  }
  // With this flag a successful init hands the buffer to the mesh, which frees it together with
  // the tile.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // a refused tile stays ours to free
    error = "the navigation mesh refused its polygons";
    return nullptr;
  }
  return mesh;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavAgent& agent, std::string* error) {
  std::string problem;
  auto mesh = BuildDetourMesh(geometry, agent, problem);
  if (!mesh) {
    // The caller's string is written only on failure; after a success it keeps its old content.
    if (error) *error = problem;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // Kept as given, not rounded to voxels: the queries size their snapping box from it.
  impl->agent = agent;
  impl->mesh = std::move(mesh);
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

}  // namespace brimhold
