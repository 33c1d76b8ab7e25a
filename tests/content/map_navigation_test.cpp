#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <thread>

#include "content/map_builder.h"
#include "content/map_navigation.h"
#include "content/map_routes.h"
#include "platform/physics/physics_world.h"

namespace brimhold {
namespace {

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Each map is loaded once per test process; its mesh is cached by NavigationFor.
const MapData& LoadedMap(std::string_view name) {
  // References into a std::map stay valid while other maps are added, which the fixture's map
  // member depends on. The keys are views, so the names passed in must outlive the process's
  // tests.
  static std::map<std::string_view, MapData> maps;
  auto found = maps.find(name);
  if (found == maps.end()) {
    MapLoadResult result =
        LoadMapData(std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps/" + std::string(*MapFileName(name)));
    // ASSERT cannot be used in a function that returns a value. A refused map is stored as an
    // empty MapData, so it is not loaded again.
    EXPECT_TRUE(result.map) << result.error;
    found = maps.emplace(name, result.map ? std::move(*result.map) : MapData{}).first;
  }
  return found->second;
}

class MapNavigation : public ::testing::TestWithParam<std::string_view> {
protected:
  void SetUp() override {
    mesh_ = NavigationFor(map_);
    ASSERT_TRUE(mesh_);
    BuildMapColliders(map_, world_);
  }

  // The path reaches `goal`: it ends beside it at its height.
  static void ExpectArrives(const std::vector<Vec3>& path, Vec3 goal) {
    // This ASSERT leaves only the helper, not the calling test; it guards the back() calls below.
    ASSERT_FALSE(path.empty());
    EXPECT_LT(Flat(path.back(), goal), 1.0f);
    EXPECT_NEAR(path.back().y, goal.y, 0.35f);
  }

  // Whether the mesh lies under `point` (within 0.1 m sideways) at some height between `low`
  // and `high`: between two corners the path may climb a ramp or stairs that it does not
  // turn on.
  bool OverMesh(Vec3 point, float low, float high) const {
    for (float y = low; y < high + 1; y += 1) {
      const auto below = mesh_->NearestWalkable({point.x, y, point.z}, 1);
      if (below && Flat(*below, point) < 0.1f) return true;
    }
    return false;
  }

  // Every corner is on the mesh, on ground, with room for the capsule (a little slimmer: a
  // corner touches the edge of the walkable area); every metre between corners lies
  // over the mesh.
  void ExpectWalkable(const std::vector<Vec3>& path) const {
    for (std::size_t i = 0; i < path.size(); ++i) {
      const Vec3 corner = path[i];
      const auto onMesh = mesh_->NearestWalkable(corner, 0.3f);
      ASSERT_TRUE(onMesh) << "corner " << i;
      EXPECT_LT((*onMesh - corner).Magnitude(), 0.05f) << "corner " << i;
      EXPECT_TRUE(map_.playArea.Contains(corner)) << "corner " << i;
      EXPECT_TRUE(world_.Raycast(corner + Vec3{0, 1, 0}, Vec3::Down(), 1.5f)) << "no ground under corner " << i;
      EXPECT_FALSE(world_.CheckCapsule(corner + Vec3{0, 0.75f, 0}, corner + Vec3{0, 1.6f, 0}, 0.4f)) << "corner " << i;
      if (i == 0) continue;
      const Vec3 start = path[i - 1], leg = corner - start;
      const int steps = static_cast<int>(leg.Magnitude()) + 1;
      for (int s = 1; s < steps; ++s) {
        EXPECT_TRUE(OverMesh(start + leg * (static_cast<float>(s) / steps), std::min(start.y, corner.y),
                             std::max(start.y, corner.y)))
            << "leg " << i << " step " << s;
      }
    }
  }

  const MapData& map_ = LoadedMap(GetParam());
  const NavMesh* mesh_ = nullptr;
  PhysicsWorld world_;
};

// The goals are the other spawn points, both flag bases and the tops of the stairs and
// ramps (the overpass deck among them).
TEST_P(MapNavigation, EverySpawnPointWalksToEveryGoal) {
  std::vector<Vec3> goals = map_.spawnPoints;
  for (const MapFlagBase& base : map_.flagBases) goals.push_back(base.position);
  ASSERT_EQ(goals.size(), map_.spawnPoints.size() + 2);
  for (const testing::MapRoute& route : testing::MapRoutes) {
    if (route.map != map_.name) continue;
    const Vec3 end = route.feet + route.direction * route.metres;
    goals.push_back({end.x, route.top, end.z});
  }
  for (std::size_t from = 0; from < map_.spawnPoints.size(); ++from) {
    for (std::size_t to = 0; to < goals.size(); ++to) {
      if (to == from) continue;
      SCOPED_TRACE("spawnPoints[" + std::to_string(from) + "] to goal " + std::to_string(to));
      const std::vector<Vec3> path = mesh_->FindPath(map_.spawnPoints[from], goals[to]);
      ExpectArrives(path, goals[to]);
      ExpectWalkable(path);
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapNavigation, ::testing::ValuesIn(MapNames),
                         [](const ::testing::TestParamInfo<std::string_view>& test) {
                           return std::string(test.param);
                         });

TEST(MapNavigationCache, ClientsOfOneProcessShareOneMeshPerMap) {
  MapData yard;
  yard.name = "Navigation cache yard";
  yard.blocks.push_back({{0, -0.1f, 0}, {10, 0.2f, 10}, {}});
  const NavMesh* meshes[4] = {};
  std::vector<std::thread> clients;
  for (const NavMesh*& mesh : meshes) clients.emplace_back([&yard, &mesh] { mesh = NavigationFor(yard); });
  for (std::thread& client : clients) client.join();
  ASSERT_TRUE(meshes[0]);
  for (const NavMesh* mesh : meshes) EXPECT_EQ(mesh, meshes[0]);
  EXPECT_TRUE(meshes[0]->NearestWalkable({0, 0, 0}, 1));
  const CharacterSettings player;
  EXPECT_EQ(meshes[0]->Agent().radius, player.radius);
  EXPECT_EQ(meshes[0]->Agent().maxClimb, player.stepOffset);

  MapData bare;
  bare.name = "Navigation cache bare";
  EXPECT_EQ(NavigationFor(bare), nullptr);
}

}  // namespace
}  // namespace brimhold
