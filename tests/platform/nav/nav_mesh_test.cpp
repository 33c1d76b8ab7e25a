/*
 * Builds navigation meshes from simple boxes and checks the queries on them: paths, snapping to
 * the ground, straight walks and random reachable points. Most tests start from the same flat
 * floor, add walls, steps or islands, build a mesh through the helper and query it. A failed query
 * shows as an empty path, an empty optional or a share of 0, while a failed build returns no mesh
 * and fills in an error text. Positions are compared with some slack, because the mesh
 * approximates the geometry and keeps the agent's radius away from edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "platform/nav/nav_mesh.h"

namespace brimhold {
namespace {

constexpr NavAgent Agent{};

// A 20 m square floor, 0.2 m thick, its top at y = 0.
NavGeometry Floor() {
  NavGeometry geometry;
  // A box is given by its centre and full size: -0.1 plus half of 0.2 puts the top at 0.
  AddNavBox(geometry, {0, -0.1f, 0}, {20, 0.2f, 20});
  return geometry;
}

std::unique_ptr<NavMesh> Build(const NavGeometry& geometry) {
  std::string error;
  auto mesh = NavMesh::Build(geometry, Agent, &error);
  // Fatal gtest checks need a function returning void, so a failure is merely recorded here and
  // callers assert on the mesh before using it.
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

// Leaves height out, because a point on the mesh may lie slightly above or below the real floor.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(NavMesh, PathGoesThroughTheDoorwayOfAWall) {
  NavGeometry geometry = Floor();
  // A wall across x = 0 with a 2 m doorway around z = 6.
  AddNavBox(geometry, {0, 1.5f, -3}, {0.4f, 3, 14});
  // The first box covers z from -10 to 4 and this one from 7 to 10, so the opening runs from 4 to
  // 7, the range checked below.
  AddNavBox(geometry, {0, 1.5f, 8.5f}, {0.4f, 3, 3});
  const auto mesh = Build(geometry);
  ASSERT_TRUE(mesh);

  const std::vector<Vec3> path = mesh->FindPath({-6, 0, -6}, {6, 0, -6});
  // A straight path has two points; three or more mean that it bends on the way.
  ASSERT_GE(path.size(), 3u);
  EXPECT_LT(Flat(path.front(), {-6, 0, -6}), 0.1f);
  EXPECT_LT(Flat(path.back(), {6, 0, -6}), 0.1f);
  bool throughDoor = false;
  for (Vec3 corner : path) {
    EXPECT_NEAR(corner.y, 0, 0.3f);
    // Corners within a metre of the wall's plane are looked at, and one of them inside the opening
    // is enough.
    if (std::abs(corner.x) < 1.0f) throughDoor |= corner.z > 4 && corner.z < 7;
  }
  EXPECT_TRUE(throughDoor);
}

// A rampDegrees of 0 selects the step; otherwise height is not used.
struct RiseCase {
  const char* name;
  float height;       // of a step, its foot at x = 2
  float rampDegrees;  // a 12 m ramp instead, its middle at x = 2 + half its run
  bool reachable;
};

// What the agent climbs onto from the floor: a step within its climb, a shallow ramp; not
// a high step or a steep ramp.
TEST(NavMesh, ClimbsLowStepsAndShallowRampsOnly) {
  constexpr float Radians = 3.14159265f / 180;
  const RiseCase cases[] = {
      {"low step", 0.2f, 0, true},
      {"high step", 0.6f, 0, false},
      {"shallow ramp", 0, 20, true},
      {"steep ramp", 0, 60, false},
  };
  for (const RiseCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavGeometry geometry = Floor();
    Vec3 top;
    if (c.rampDegrees == 0) {
      // The box is centred at half its height, so it stands on the floor, and the target is the
      // middle of its top.
      top = {5, c.height, 0};
      AddNavBox(geometry, {5, c.height / 2, 0}, {6, c.height, 6});
    } else {
      // Whichever way it leans, one end rests on the floor and the agent may walk round to it.
      top = {3, std::sin(c.rampDegrees * Radians) * 5, 0};
      // The yaw of 90 turns the 10 m side along x. Raising the centre by sin(angle) * 5, half that
      // length, brings the lower end down to about the floor: at 20 degrees the centre is 1.71 m
      // up. The target is this centre, not the upper end.
      AddNavBox(geometry, top, {6, 0.2f, 10}, Quat::Euler(c.rampDegrees, 90, 0));
    }
    const auto mesh = Build(geometry);
    ASSERT_TRUE(mesh);
    const std::vector<Vec3> path = mesh->FindPath({-8, 0, 0}, top);
    // The height of the last corner is compared too, because a path that ends on the floor beneath
    // the target has not climbed anything. For the 0.6 m step the floor is outside the 0.5 m
    // margin.
    EXPECT_EQ(!path.empty() && std::abs(path.back().y - top.y) < 0.5f, c.reachable);
  }
}

TEST(NavMesh, AnIslandIsWalkableButNotReachable) {
  NavGeometry geometry = Floor();
  // The island starts at x = 27 and the floor ends at x = 10, so nothing joins them.
  AddNavBox(geometry, {30, -0.1f, 0}, {6, 0.2f, 6});
  const auto mesh = Build(geometry);
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->NearestWalkable({30, 0.5f, 0}, 1));
  // An unreachable goal gives an empty path, not a partial one up to the edge.
  EXPECT_TRUE(mesh->FindPath({0, 0, 0}, {30, 0, 0}).empty());
  EXPECT_TRUE(mesh->FindPath({0, 0, 0}, {100, 0, 0}).empty());  // off the mesh
}

TEST(NavMesh, NearestWalkableSnapsDownToTheFloorWithinItsRadius) {
  const auto mesh = Build(Floor());
  ASSERT_TRUE(mesh);
  const auto snapped = mesh->NearestWalkable({1, 1, 2}, 2);
  ASSERT_TRUE(snapped);
  EXPECT_NEAR(snapped->x, 1, 0.01f);
  EXPECT_NEAR(snapped->y, 0, 0.3f);
  EXPECT_NEAR(snapped->z, 2, 0.01f);
  // Past the edge, shrunk by the agent's radius, the nearest point is on the edge.
  const auto edge = mesh->NearestWalkable({10.2f, 0, 0}, 2);
  ASSERT_TRUE(edge);
  // The floor ends at x = 10, but the agent's centre must stay its radius away from there. The 0.3
  // allows for the coarseness of the mesh.
  EXPECT_LT(edge->x, 10 - Agent.radius + 0.3f);
  // The floor is 5 m below and the search reaches 2 m. A radius of zero and a NaN position find
  // nothing either.
  EXPECT_FALSE(mesh->NearestWalkable({1, 5, 2}, 2));
  EXPECT_FALSE(mesh->NearestWalkable({1, 0, 2}, 0));
  EXPECT_FALSE(mesh->NearestWalkable({std::numeric_limits<float>::quiet_NaN(), 0, 0}, 2));
}

TEST(NavMesh, StraightWalkStopsAtAWall) {
  NavGeometry geometry = Floor();
  AddNavBox(geometry, {0, 1.5f, 0}, {0.4f, 3, 20});  // splits the floor in two
  const auto mesh = Build(geometry);
  ASSERT_TRUE(mesh);
  // The result is the share of the line that can be walked, so 1 means the end was reached.
  EXPECT_EQ(mesh->StraightWalk({-6, 0, -4}, {-6, 0, 4}), 1);
  const float share = mesh->StraightWalk({-6, 0, 0}, {6, 0, 0});
  // The wall's near face is at x = -0.2, which is 5.8 / 12 = 0.48 of the way, and the agent's
  // radius stops it a little earlier.
  EXPECT_GT(share, 0.3f);
  EXPECT_LT(share, 0.5f);
  // A start off the mesh counts as no progress at all.
  EXPECT_EQ(mesh->StraightWalk({-60, 0, 0}, {6, 0, 0}), 0);
}

TEST(NavMesh, ReachablePointNearFollowsItsSeed) {
  NavGeometry geometry = Floor();
  // This wall lies about 3 m from the centre, inside the search radius of 4, so part of the circle
  // is behind it and has to be reached by going round.
  AddNavBox(geometry, {0, 1.5f, 3}, {10, 3, 0.4f});
  const auto mesh = Build(geometry);
  ASSERT_TRUE(mesh);
  const Vec3 centre{0, 0, 0};
  const auto first = mesh->ReachablePointNear(centre, 4, 7);
  ASSERT_TRUE(first);
  // The same seed must give exactly the same point, so that a choice can be repeated.
  EXPECT_EQ(mesh->ReachablePointNear(centre, 4, 7), first);
  int different = 0;
  for (std::uint32_t seed = 0; seed < 16; ++seed) {
    const auto point = mesh->ReachablePointNear(centre, 4, seed);
    ASSERT_TRUE(point);
    EXPECT_FALSE(mesh->FindPath(centre, *point).empty());
    EXPECT_LT(Flat(*point, centre), 4.05f);
    // Seed 7 is among the 16 and matches the first point, so it adds nothing. More than half of
    // the seeds must land elsewhere.
    different += Flat(*point, *first) > 0.1f;
  }
  EXPECT_GT(different, 8);
  EXPECT_FALSE(mesh->ReachablePointNear({60, 0, 0}, 4, 1));
}

TEST(NavMesh, QueriesFromSeveralThreadsAgree) {
  NavGeometry geometry = Floor();
  AddNavBox(geometry, {0, 1.5f, -2}, {0.4f, 3, 16});
  const auto mesh = Build(geometry);
  ASSERT_TRUE(mesh);
  const std::vector<Vec3> expected = mesh->FindPath({-6, 0, -6}, {6, 0, -6});
  ASSERT_FALSE(expected.empty());
  // One counter per thread, created up front: the references stay valid because the vector does
  // not grow, and no two threads write to the same one.
  std::vector<int> matches(4, 0);
  std::vector<std::thread> threads;
  for (int& count : matches) {
    threads.emplace_back([&mesh, &expected, &count] {
      for (int i = 0; i < 50; ++i) count += mesh->FindPath({-6, 0, -6}, {6, 0, -6}) == expected;
    });
  }
  // Joining comes before the counters are read and before the mesh and the expected path go out of
  // scope.
  for (std::thread& thread : threads) thread.join();
  for (int count : matches) EXPECT_EQ(count, 50);
}

TEST(NavMesh, RefusesGeometryAndAgentsItCannotUse) {
  NavGeometry wall;  // vertical faces only
  AddNavBox(wall, {0, 5, 0}, {0.1f, 10, 0.1f});
  NavGeometry badIndex = Floor();
  badIndex.indices.back() = 99;
  NavGeometry partial = Floor();
  // One index fewer leaves a count that is not a multiple of three.
  partial.indices.pop_back();
  NavGeometry notFinite = Floor();
  notFinite.vertices[0].y = std::numeric_limits<float>::infinity();
  NavGeometry huge = Floor();
  // One small box 50 km away stretches the bounds far beyond the floor.
  AddNavBox(huge, {50000, 0, 0}, {1, 1, 1});
  NavAgent flat = Agent;
  flat.height = 0;
  const NavGeometry empty;
  const NavGeometry floor = Floor();

  const struct {
    const char* name;
    // The table holds references, so the geometries are named locals that outlive it; changing one
    // after this point would change its case.
    const NavGeometry& geometry;
    NavAgent agent;
  } cases[] = {
      {"empty", empty, Agent},
      {"nothing walkable", wall, Agent},
      {"index past the vertices", badIndex, Agent},
      {"partial triangle", partial, Agent},
      {"infinite vertex", notFinite, Agent},
      {"too large", huge, Agent},
      {"agent without height", floor, flat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so a message left by one case cannot satisfy the check of the
    // next.
    std::string error;
    EXPECT_FALSE(NavMesh::Build(c.geometry, c.agent, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(NavMesh, AgentComesFromTheCapsule) {
  CharacterSettings capsule;
  // The four values differ from one another, so mixing up two fields would fail. They are expected
  // back exactly, with the slope still in degrees.
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  capsule.stepOffset = 0.35f;
  capsule.slopeLimit = 40;
  const NavAgent agent = NavAgentFor(capsule);
  EXPECT_EQ(agent.radius, 0.4f);
  EXPECT_EQ(agent.height, 1.8f);
  EXPECT_EQ(agent.maxClimb, 0.35f);
  EXPECT_EQ(agent.maxSlopeDegrees, 40);
}

}  // namespace
}  // namespace brimhold
