#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/nav/nav_geometry.h"
#include "platform/physics/character_settings.h"

namespace brimhold {

// The walker a mesh is built for: where it fits, what it climbs and how steep it walks.
struct NavAgent {
  float radius = 0.5f;
  float height = 2.0f;
  float maxClimb = 0.3f;
  float maxSlopeDegrees = 45.0f;
};

// The agent of a character capsule with these settings.
NavAgent NavAgentFor(const CharacterSettings& capsule);

// Where the agent walks on a built mesh. Immutable once built: every query is const and may
// run from any thread at the same time as others.
class NavMesh {
public:
  // Builds the walkable surface of `geometry` for `agent`; nullptr with `*error` set (when
  // given) if the geometry holds nothing walkable or is malformed.
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavAgent& agent, std::string* error);

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Corners of the shortest path along the mesh from `from` to `to`, both snapped to the
  // mesh first: the first corner is the snapped start and the last the snapped goal. Empty
  // when either end is off the mesh or the goal cannot be reached.
  std::vector<Vec3> FindPath(Vec3 from, Vec3 to) const;

  // The walkable point nearest to `point` within `searchRadius` metres (sideways, and as
  // much again up and down), or nullopt when there is none.
  std::optional<Vec3> NearestWalkable(Vec3 point, float searchRadius) const;

  // How far an agent gets walking straight from `from` (snapped to the mesh) towards `to`
  // before the walkable area ends, as a share of the distance: 1 when nothing is in the way,
  // 0 when `from` is off the mesh.
  float StraightWalk(Vec3 from, Vec3 to) const;

  // A walkable point about `radius` metres or less from `center` that can be reached from
  // it; the same seed picks the same point. nullopt when `center` is off the mesh.
  std::optional<Vec3> ReachablePointNear(Vec3 center, float radius, std::uint32_t seed) const;

  const NavAgent& Agent() const;

  // The built mesh, known only inside the platform.
  struct Impl;

private:
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace brimhold
