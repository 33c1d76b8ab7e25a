#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/nav/nav_mesh.h"

namespace brimhold {

struct DetourMeshFree {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryFree {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using DetourQuery = std::unique_ptr<dtNavMeshQuery, DetourQueryFree>;

// A built mesh and the query objects its callers borrow: a Detour query keeps search state,
// so each call takes one of its own from the pool and gives it back.
struct NavMesh::Impl {
  NavAgent agent;
  std::unique_ptr<dtNavMesh, DetourMeshFree> mesh;
  // Every polygon is plain walkable ground, so the default filter passes them all.
  dtQueryFilter filter;

  std::mutex poolMutex;
  std::vector<DetourQuery> pool;
};

}  // namespace brimhold
