#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/nav/nav_mesh_impl.h"

namespace brimhold {
namespace {

constexpr int MaxSearchNodes = 4096;
constexpr int MaxPathPolygons = 1024;
constexpr int MaxCorners = MaxPathPolygons + 1;

using Point = std::array<float, 3>;

Point ToDetour(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromDetour(const float* p) { return {p[0], p[1], p[2]}; }
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A Detour query borrowed from the mesh's pool for one call; a new one when all are in use.
class PooledQuery {
public:
  explicit PooledQuery(NavMesh::Impl& impl) : impl_(impl) {
    {
      const std::lock_guard lock(impl_.poolMutex);
      if (!impl_.pool.empty()) {
        query_ = std::move(impl_.pool.back());
        impl_.pool.pop_back();
      }
    }
    if (!query_) {
      query_.reset(dtAllocNavMeshQuery());
      if (query_ && dtStatusFailed(query_->init(impl_.mesh.get(), MaxSearchNodes))) query_.reset();
    }
  }
  ~PooledQuery() {
    if (!query_) return;
    const std::lock_guard lock(impl_.poolMutex);
    impl_.pool.push_back(std::move(query_));
  }
  PooledQuery(const PooledQuery&) = delete;
  PooledQuery& operator=(const PooledQuery&) = delete;

  explicit operator bool() const { return query_ != nullptr; }
  dtNavMeshQuery* operator->() const { return query_.get(); }

private:
  NavMesh::Impl& impl_;
  DetourQuery query_;
};

struct Snapped {
  dtPolyRef polygon = 0;
  Point position{};
};

// The point of the mesh nearest to `point` within the box of `halfExtents`.
std::optional<Snapped> Snap(const PooledQuery& query, const dtQueryFilter& filter, Vec3 point, Point halfExtents) {
  if (!Finite(point)) return std::nullopt;
  Snapped snapped;
  const Point centre = ToDetour(point);
  const dtStatus status =
      query->findNearestPoly(centre.data(), halfExtents.data(), &filter, &snapped.polygon, snapped.position.data());
  if (dtStatusFailed(status) || snapped.polygon == 0) return std::nullopt;
  return snapped;
}

// How far from an agent's feet its position is looked for on the mesh.
Point SnapExtents(const NavAgent& agent) { return {agent.radius * 4, agent.height, agent.radius * 4}; }

struct StraightWalkResult {
  float share = 0;     // of the way to the end, 1 when nothing is in the way
  dtPolyRef last = 0;  // the polygon the walk stops in
};

std::optional<StraightWalkResult> WalkStraight(const PooledQuery& query, const dtQueryFilter& filter,
                                               const Snapped& start, const Point& end) {
  StraightWalkResult result;
  Point normal{};
  std::array<dtPolyRef, MaxPathPolygons> crossed;
  int crossedCount = 0;
  if (dtStatusFailed(query->raycast(start.polygon, start.position.data(), end.data(), &filter, &result.share,
                                    normal.data(), crossed.data(), &crossedCount, MaxPathPolygons)))
    return std::nullopt;
  // Detour reports an unblocked walk as FLT_MAX.
  result.share = std::clamp(result.share, 0.0f, 1.0f);
  result.last = crossedCount > 0 ? crossed[crossedCount - 1] : start.polygon;
  return result;
}

// Detour's random source has no state argument; each call seeds this one first.
thread_local std::uint32_t randomState = 0;
float NextRandom() {
  randomState = randomState * 1664525u + 1013904223u;
  return static_cast<float>(randomState >> 8) / 16777216.0f;
}

}  // namespace

NavAgent NavAgentFor(const CharacterSettings& capsule) {
  return {capsule.radius, capsule.height, capsule.stepOffset, capsule.slopeLimit};
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to) const {
  const PooledQuery query(*impl_);
  if (!query) return {};
  const auto start = Snap(query, impl_->filter, from, SnapExtents(impl_->agent));
  const auto goal = Snap(query, impl_->filter, to, SnapExtents(impl_->agent));
  if (!start || !goal) return {};

  std::array<dtPolyRef, MaxPathPolygons> polygons;
  int polygonCount = 0;
  const dtStatus found = query->findPath(start->polygon, goal->polygon, start->position.data(), goal->position.data(),
                                         &impl_->filter, polygons.data(), &polygonCount, MaxPathPolygons);
  // A search that stops short (the goal is cut off, or too far) ends on another polygon.
  if (dtStatusFailed(found) || polygonCount == 0 || polygons[polygonCount - 1] != goal->polygon) return {};

  std::array<float, MaxCorners * 3> corners;
  int cornerCount = 0;
  const dtStatus straightened =
      query->findStraightPath(start->position.data(), goal->position.data(), polygons.data(), polygonCount,
                              corners.data(), nullptr, nullptr, &cornerCount, MaxCorners);
  if (dtStatusFailed(straightened) || cornerCount == 0) return {};
  std::vector<Vec3> path;
  path.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i) path.push_back(FromDetour(&corners[i * 3]));
  return path;
}

std::optional<Vec3> NavMesh::NearestWalkable(Vec3 point, float searchRadius) const {
  if (!(searchRadius > 0) || !std::isfinite(searchRadius)) return std::nullopt;
  const PooledQuery query(*impl_);
  if (!query) return std::nullopt;
  const auto snapped = Snap(query, impl_->filter, point, {searchRadius, searchRadius, searchRadius});
  if (!snapped) return std::nullopt;
  return FromDetour(snapped->position.data());
}

float NavMesh::StraightWalk(Vec3 from, Vec3 to) const {
  const PooledQuery query(*impl_);
  if (!query || !Finite(to)) return 0;
  const auto start = Snap(query, impl_->filter, from, SnapExtents(impl_->agent));
  if (!start) return 0;
  const auto walk = WalkStraight(query, impl_->filter, *start, ToDetour(to));
  return walk ? walk->share : 0;
}

std::optional<Vec3> NavMesh::ReachablePointNear(Vec3 center, float radius, std::uint32_t seed) const {
  if (!(radius >= 0) || !std::isfinite(radius)) return std::nullopt;
  const PooledQuery query(*impl_);
  if (!query) return std::nullopt;
  const auto start = Snap(query, impl_->filter, center, SnapExtents(impl_->agent));
  if (!start) return std::nullopt;
  randomState = seed;
  dtPolyRef polygon = 0;
  Point point{};
  const dtStatus status = query->findRandomPointAroundCircle(start->polygon, start->position.data(), radius,
                                                             &impl_->filter, NextRandom, &polygon, point.data());
  if (dtStatusFailed(status) || polygon == 0) return std::nullopt;
  // The pick lies anywhere in a polygon that reaches into the circle; one far out is pulled
  // back to the circle along a straight walk from the centre.
  const float distance = std::hypot(point[0] - start->position[0], point[2] - start->position[2]);
  if (distance <= radius) return FromDetour(point.data());
  Point target{};
  dtVlerp(target.data(), start->position.data(), point.data(), radius / distance);
  const auto walk = WalkStraight(query, impl_->filter, *start, target);
  if (!walk) return FromDetour(start->position.data());
  Point walked{};
  dtVlerp(walked.data(), start->position.data(), target.data(), walk->share);
  if (dtStatusFailed(query->closestPointOnPoly(walk->last, walked.data(), point.data(), nullptr)))
    return FromDetour(start->position.data());
  return FromDetour(point.data());
}

const NavAgent& NavMesh::Agent() const { return impl_->agent; }

}  // namespace brimhold
