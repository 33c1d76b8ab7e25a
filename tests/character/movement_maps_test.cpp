/*
 * Walks the real player controller over the game's maps to find holes in the floor, gaps in the
 * boundary and climbs that cannot be walked. A new player is spawned for each start and driven
 * through the virtual input while its position is sampled frame by frame. The input axis outlives
 * the player, so the loops set it back to zero before the next spawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "character/movement_fixture.h"
#include "content/map_routes.h"

namespace brimhold {
namespace {

class MovementOnMaps : public testing::MovementTest, public ::testing::WithParamInterface<std::string_view> {
protected:
  MovementOnMaps() { LoadMap(GetParam()); }

  float GroundGapBelow(Vec3 feet) const {
    // The ray starts 0.1 m above the feet so that it does not begin inside the ground, and the
    // same 0.1 m is taken off again. It sees 1 m below the feet; with no ground there the gap is
    // infinite and fails the check.
    const auto hit = PhysicsScene::Current().world().Raycast(feet + Vec3{0, 0.1f, 0}, {0, -1, 0}, 1.1f);
    return hit ? hit->distance - 0.1f : std::numeric_limits<float>::infinity();
  }
  Vec3 Feet() const { return Position() - Vec3{0, 1, 0}; }
};

TEST_P(MovementOnMaps, PlayersSprintTheStreetsWithoutFallingThrough) {
  int walkedFar = 0;
  const std::size_t players = std::min<std::size_t>(map_.spawnPoints.size(), 4);
  for (std::size_t i = 0; i < players; ++i) {
    SCOPED_TRACE("from spawnPoints[" + std::to_string(i) + "]");
    const Vec3 start = map_.spawnPoints[i];
    Spawn(start, YawTowards(start, map_.playArea.center));
    input_.SetAxis(InputAction::MoveY, 1);
    float lowest = start.y;
    for (int frame = 0; frame < 150; ++frame) {
      Frames(1);
      // Keeps the lowest point of the whole run, so a dip through the floor counts even if the
      // player ends up on top again.
      lowest = std::min(lowest, Feet().y);
    }
    EXPECT_GE(lowest, -0.05f);
    EXPECT_LE(GroundGapBelow(Feet()), 0.5f);
    const Vec3 moved = Feet() - start;
    if (std::hypot(moved.x, moved.z) > 10) ++walkedFar;
    input_.SetAxis(InputAction::MoveY, 0);
    Destroy(body_);
    Frames(1);
  }
  // Buildings may stop a straight sprint, so only half of the players must get more than 10 m
  // away: two out of four.
  EXPECT_GE(walkedFar, static_cast<int>(players) / 2);
}

TEST_P(MovementOnMaps, TheBoundaryWallsHold) {
  // The floor is the first block; the walls stand on its edges, one metre thick.
  const Vec3 half = map_.blocks[0].size * 0.5f;
  // Half the floor, less half the wall's thickness, less half a metre for the body, plus 0.05 m of
  // slack. A floor 100 m wide gives 49.05. Comparing this with absolute positions relies on a
  // floor centred on the origin.
  const float limitX = half.x - 0.5f - 0.5f + 0.05f;
  const float limitZ = half.z - 0.5f - 0.5f + 0.05f;
  for (std::size_t i = 0; i < 2; ++i) {
    const Vec3 start = map_.spawnPoints[i];
    SCOPED_TRACE("from spawnPoints[" + std::to_string(i) + "]");
    // The points are swapped compared with the sprint above, so the player faces away from the
    // centre and runs at the boundary.
    Spawn(start, YawTowards(map_.playArea.center, start));
    input_.SetAxis(InputAction::MoveY, 1);
    float farthestX = 0, farthestZ = 0;
    for (int frame = 0; frame < 250; ++frame) {
      Frames(1);
      farthestX = std::max(farthestX, std::fabs(Position().x));
      farthestZ = std::max(farthestZ, std::fabs(Position().z));
    }
    EXPECT_LT(farthestX, limitX);
    EXPECT_LT(farthestZ, limitZ);
    EXPECT_GE(Feet().y, -0.05f);
    input_.SetAxis(InputAction::MoveY, 0);
    Destroy(body_);
    Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, MovementOnMaps, ::testing::ValuesIn(MapNames),
                         [](const ::testing::TestParamInfo<std::string_view>& test) {
                           // GoogleTest wants a std::string here, unique and made of letters,
                           // digits and underscores.
                           return std::string(test.param);
                         });

// The player controller walks each stair and ramp up to its top.
class Climbs : public testing::MovementTest, public ::testing::WithParamInterface<testing::MapRoute> {};

TEST_P(Climbs, LeadUpToTheirTop) {
  const testing::MapRoute& climb = GetParam();
  LoadMap(climb.map);
  // The direction is a vector and not a place, so its heading is measured from the origin.
  Spawn(climb.feet, YawTowards({}, climb.direction));
  input_.SetAxis(InputAction::MoveY, 0.7f);  // walking: 2.8 m/s
  // Walks for just the time the route's length needs: 5.6 m would take 2 s. Stopping there keeps
  // the player from walking on past the top.
  Run(climb.metres / 2.8f);
  EXPECT_NEAR(Position().y - 1, climb.top, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Routes, Climbs, ::testing::ValuesIn(testing::MapRoutes));

}  // namespace
}  // namespace brimhold
