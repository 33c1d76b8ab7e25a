#include "platform/nav/nav_mesh.h"

namespace brimhold {

NavAgent NavAgentFor(const CharacterSettings& capsule) {
  return {capsule.radius, capsule.height, capsule.stepOffset, capsule.slopeLimit};
}

struct NavMesh::Impl {
  NavAgent agent;
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavAgent& agent, std::string* error) {
  if (geometry.indices.empty() || geometry.indices.size() % 3 != 0) {
    if (error) *error = "no triangles";
    return nullptr;
  }
  return std::unique_ptr<NavMesh>(new NavMesh(std::make_unique<Impl>(Impl{agent})));
}

std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to) const { return {from, to}; }

std::optional<Vec3> NavMesh::NearestWalkable(Vec3 point, float) const { return point; }

float NavMesh::StraightWalk(Vec3, Vec3) const { return 1; }

std::optional<Vec3> NavMesh::ReachablePointNear(Vec3 center, float, std::uint32_t) const { return center; }

const NavAgent& NavMesh::Agent() const { return impl_->agent; }

}  // namespace brimhold
