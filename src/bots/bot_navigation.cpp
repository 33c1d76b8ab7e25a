#include "bots/bot_navigation.h"

#include "content/map_navigation.h"

namespace brimhold {
namespace {

// How far from a goal off the mesh (a flag on a ledge's edge) a walkable point is looked for.
constexpr float GoalSearchRadius = 4;

}  // namespace

std::vector<Vec3> BotPath(const MapData& map, Vec3 from, Vec3 to) {
  const NavMesh* mesh = NavigationFor(map);
  if (!mesh) return {to};  // straight on; the unsticking finds a way round what is in between
  std::vector<Vec3> corners = mesh->FindPath(from, to);
  if (!corners.empty()) return corners;
  const std::optional<Vec3> near = mesh->NearestWalkable(to, GoalSearchRadius);
  return near ? mesh->FindPath(from, *near) : std::vector<Vec3>{};
}

}  // namespace brimhold
