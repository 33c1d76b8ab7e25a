/*
 * Checks the navigation meshes made from the maps: that paths reach their goals and that they stay
 * on ground which really exists in physics. LoadedMap keeps each map for the life of the process,
 * and the fixture borrows the map and the mesh from there and from NavigationFor. Paths are judged
 * by ExpectArrives, and one long path per map is also compared with the colliders. The last test
 * covers the sharing of meshes between threads.
 */
#include <gtest/gtest.h>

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
    mesh = NavigationFor(map);
    ASSERT_TRUE(mesh);
  }

  // The path reaches `goal`: it ends beside it at its height.
  static void ExpectArrives(const std::vector<Vec3>& path, Vec3 goal) {
    // This ASSERT leaves only the helper, not the calling test; it guards the back() calls below.
    ASSERT_FALSE(path.empty());
    EXPECT_LT(Flat(path.back(), goal), 1.0f);
    EXPECT_NEAR(path.back().y, goal.y, 0.35f);
  }

  // Set before SetUp runs, which needs it to ask for the mesh.
  const MapData& map = LoadedMap(GetParam());
  const NavMesh* mesh = nullptr;
};

TEST_P(MapNavigation, SpawnPointsReachEachOtherTheFlagBasesAndTheTopsOfStairsAndRamps) {
  std::vector<Vec3> goals = map.spawnPoints;
  for (const MapFlagBase& base : map.flagBases) goals.push_back(base.position);
  ASSERT_EQ(goals.size(), map.spawnPoints.size() + 2);
  for (const testing::MapRoute& route : testing::MapRoutes) {
    if (route.map != map.name) continue;
    // The walk's end takes its x and z from the route and its height from top. Overpass's north
    // ramp starts at z = 86 and runs 48 m towards -z, giving the goal (0, 7.02, 38).
    const Vec3 end = route.feet + route.direction * route.metres;
    goals.push_back({end.x, route.top, end.z});
  }
  for (std::size_t from = 0; from < map.spawnPoints.size(); ++from) {
    for (std::size_t to = 0; to < goals.size(); ++to) {
      // The spawn points come first in goals, so equal indices mean the same point.
      if (to == from) continue;
      SCOPED_TRACE("spawnPoints[" + std::to_string(from) + "] to goal " + std::to_string(to));
      ExpectArrives(mesh->FindPath(map.spawnPoints[from], goals[to]), goals[to]);
    }
  }
}

TEST_P(MapNavigation, APathAcrossTheMapKeepsToWalkableGround) {
  // The two spawn points farthest apart.
  std::size_t a = 0, b = 0;
  for (std::size_t i = 0; i < map.spawnPoints.size(); ++i) {
    for (std::size_t j = 0; j < map.spawnPoints.size(); ++j) {
      if (Flat(map.spawnPoints[i], map.spawnPoints[j]) > Flat(map.spawnPoints[a], map.spawnPoints[b])) a = i, b = j;
    }
  }
  const std::vector<Vec3> path = mesh->FindPath(map.spawnPoints[a], map.spawnPoints[b]);
  ExpectArrives(path, map.spawnPoints[b]);

  PhysicsWorld world;
  BuildMapColliders(map, world);
  float length = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    SCOPED_TRACE("corner " + std::to_string(i));
    // Searches within 0.3 m but accepts only 0.05 m, so a corner slightly off the mesh reports its
    // distance instead of finding nothing.
    const auto onMesh = mesh->NearestWalkable(path[i], 0.3f);
    ASSERT_TRUE(onMesh);
    EXPECT_LT((*onMesh - path[i]).Magnitude(), 0.05f);
    EXPECT_TRUE(map.playArea.Contains(path[i]));
    if (i == 0) continue;
    // Every half metre along the leg there is ground within reach of the feet.
    const Vec3 leg = path[i] - path[i - 1];
    length += leg.Magnitude();
    // Adding one avoids a division by zero and keeps the spacing below half a metre: a 3.2 m leg
    // gets 7 steps of about 0.46 m.
    const int steps = static_cast<int>(leg.Magnitude() / 0.5f) + 1;
    for (int s = 0; s <= steps; ++s) {
      const Vec3 feet = path[i - 1] + leg * (static_cast<float>(s) / steps);
      // The ray starts 1 m above the feet and is 1.6 m long, so ground may lie up to 0.6 m below
      // the path.
      EXPECT_TRUE(world.Raycast(feet + Vec3{0, 1, 0}, Vec3::Down(), 1.6f)) << "no ground under step " << s;
    }
  }
  // No path can be shorter than the straight line; the metre allows for ends that stop beside the
  // goal.
  EXPECT_GE(length, (map.spawnPoints[b] - map.spawnPoints[a]).Magnitude() - 1);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapNavigation, ::testing::ValuesIn(MapNames),
                         [](const ::testing::TestParamInfo<std::string_view>& test) {
                           return std::string(test.param);
                         });

TEST(MapNavigationCache, ClientsOfOneProcessShareOneMeshPerMap) {
  MapData yard;
  yard.name = "Navigation cache yard";
  // The slab is 0.2 thick around y = -0.1, so its top is at height 0, where the mesh is queried
  // below.
  yard.blocks.push_back({{0, -0.1f, 0}, {10, 0.2f, 10}, {}});
  const NavMesh* meshes[4] = {};
  std::vector<std::thread> clients;
  // Each thread writes its own array element through the captured reference. The joins below must
  // come before the results are read.
  for (const NavMesh*& mesh : meshes) clients.emplace_back([&yard, &mesh] { mesh = NavigationFor(yard); });
  for (std::thread& client : clients) client.join();
  // Four null pointers would also be equal, so the first is checked before the comparison.
  ASSERT_TRUE(meshes[0]);
  for (const NavMesh* mesh : meshes) EXPECT_EQ(mesh, meshes[0]);
  EXPECT_TRUE(meshes[0]->NearestWalkable({0, 0, 0}, 1));

  MapData bare;
  bare.name = "Navigation cache bare";
  // A map without blocks has nothing to walk on and gets no mesh.
  EXPECT_EQ(NavigationFor(bare), nullptr);
}

}  // namespace
}  // namespace brimhold
