/*
 * Builds each map's colliders in a physics world and checks that characters can use the place.
 * MapGeometry loads a map in SetUp and shares the map, the world and the collider ids with its
 * tests, which check the colliders, the room at spawn points and flag bases, and a walk from every
 * spawn point. MapClimbs builds its own world for each listed route and walks a capsule up it.
 * Positions in the data are at the feet, while a controller's position is its centre, one metre
 * higher.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/map_builder.h"
#include "content/map_routes.h"
#include "platform/physics/physics_world.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

constexpr float CapsuleRadius = 0.5f;
constexpr float CapsuleHeight = 2.0f;

// One map built into a physics world, for each of the game's maps.
class MapGeometry : public ::testing::TestWithParam<std::string_view> {
protected:
  void SetUp() override {
    const std::string path = std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps/" + std::string(*MapFileName(GetParam()));
    MapLoadResult result = LoadMapData(path);
    ASSERT_TRUE(result.map) << result.error;
    map_ = std::move(*result.map);
    // Follows the move, so the colliders are built from the map that the tests compare them with.
    built_ = BuildMapColliders(map_, world_);
  }

  // How far below a point the ground is, or infinity when there is none within a metre.
  float GroundGap(Vec3 feet) const {
    // The ray starts 0.1 above the feet, so that ground level with them is not missed, and that
    // 0.1 is taken off again: ground 0.3 below is hit at 0.4 and gives 0.3.
    const auto hit = world_.Raycast(feet + Vec3{0, 0.1f, 0}, {0, -1, 0}, 1.1f);
    return hit ? hit->distance - 0.1f : std::numeric_limits<float>::infinity();
  }

  // The arguments are the centres of the two end spheres. The lower one sits at 0.55, which leaves
  // the capsule's bottom 0.05 above the feet, so level ground does not count as an obstacle; the
  // top ends at 2.0.
  bool CapsuleFits(Vec3 feet) const {
    return !world_.CheckCapsule(feet + Vec3{0, CapsuleRadius + 0.05f, 0},
                                feet + Vec3{0, CapsuleHeight - CapsuleRadius, 0}, CapsuleRadius);
  }

  MapData map_;
  PhysicsWorld world_;
  BuiltMap built_;
};

TEST_P(MapGeometry, EveryBlockBecomesATaggedCollider) {
  ASSERT_EQ(built_.blocks.size(), map_.blocks.size());
  for (std::size_t i = 0; i < map_.blocks.size(); ++i) {
    ASSERT_TRUE(world_.Exists(built_.blocks[i]));
    EXPECT_EQ(world_.Owner(built_.blocks[i])->tag, map_.blocks[i].surface);
    // The owner's number is the block's index, so a collider that was hit can be traced back to
    // its block.
    EXPECT_EQ(world_.Owner(built_.blocks[i])->object, i);
  }
  EXPECT_TRUE(world_.IsTrigger(built_.playArea));
}

TEST_P(MapGeometry, SpawnPointsStandOnGroundWithRoomAround) {
  for (std::size_t i = 0; i < map_.spawnPoints.size(); ++i) {
    SCOPED_TRACE("spawnPoints[" + std::to_string(i) + "]");
    const Vec3 feet = map_.spawnPoints[i];
    EXPECT_LE(GroundGap(feet), 0.5f);
    // The spawn adds up to a metre in x and z.
    for (Vec3 offset : {Vec3{}, Vec3{1, 0, 1}, Vec3{1, 0, -1}, Vec3{-1, 0, 1}, Vec3{-1, 0, -1}}) {
      EXPECT_TRUE(CapsuleFits(feet + offset)) << "offset " << offset.x << ", " << offset.z;
    }
  }
}

TEST_P(MapGeometry, FlagBasesStandOnGround) {
  for (const MapFlagBase& base : map_.flagBases) {
    SCOPED_TRACE(base.team);
    EXPECT_LE(GroundGap(base.position), 0.5f);
    EXPECT_TRUE(CapsuleFits(base.position));
  }
}

TEST_P(MapGeometry, CharactersWalkWithoutFallingThroughTheGround) {
  constexpr float dt = 1.0f / 60.0f;
  int walkedFar = 0;
  for (std::size_t i = 0; i < map_.spawnPoints.size(); ++i) {
    SCOPED_TRACE("from spawnPoints[" + std::to_string(i) + "]");
    const Vec3 start = map_.spawnPoints[i];
    // The centre is one metre above the feet; the extra 0.02 starts the capsule just clear of the
    // ground.
    const ControllerId player = world_.CreateController(CharacterSettings{}, start + Vec3{0, 1.02f, 0}, {});
    Vec3 towardsMiddle = map_.playArea.center - start;
    towardsMiddle.y = 0;
    const float length = std::sqrt(towardsMiddle.x * towardsMiddle.x + towardsMiddle.z * towardsMiddle.z);
    // Scales the direction to 4 m/s, the same speed from every spawn point.
    const Vec3 velocity = towardsMiddle * (4.0f / length);
    float fall = 0, lowestFeet = start.y;
    for (int frame = 0; frame < 180; ++frame) {
      // On the ground a steady downward speed keeps the capsule in contact on slopes and steps; in
      // the air the fall gains 20 * dt, a third of a metre per second each frame.
      fall = world_.IsGrounded(player) ? -3.0f : fall - 20.0f * dt;
      world_.Move(player, Vec3{velocity.x, fall, velocity.z} * dt, dt);
      // Taken every frame, so a dip below the ground is noticed even if the capsule comes back up.
      lowestFeet = std::min(lowestFeet, world_.ControllerPosition(player).y - 1.0f);
    }
    const Vec3 feet = world_.ControllerPosition(player) - Vec3{0, 1.0f, 0};
    EXPECT_GE(lowestFeet, -0.05f);
    EXPECT_LE(GroundGap(feet), 0.5f);
    const Vec3 moved = feet - start;
    // 25 is five metres squared. Three seconds at 4 m/s cover at most 12 metres and blocks may
    // stand in the way, so only half of the walks have to get this far.
    if (moved.x * moved.x + moved.z * moved.z > 25) ++walkedFar;
    // Removed so that it does not stand in the way of later walkers.
    world_.DestroyController(player);
  }
  EXPECT_GE(walkedFar, static_cast<int>(map_.spawnPoints.size()) / 2);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapGeometry, ::testing::ValuesIn(MapNames),
                         [](const ::testing::TestParamInfo<std::string_view>& test) {
                           // The map's name becomes part of the test's name, where GoogleTest
                           // allows only letters, digits and underscores.
                           return std::string(test.param);
                         });

// A bare capsule, moved at 3 m/s with gravity, climbs each stair and ramp to its top.
class MapClimbs : public ::testing::TestWithParam<testing::MapRoute> {};

TEST_P(MapClimbs, LeadUpToTheirTop) {
  const testing::MapRoute& climb = GetParam();
  const std::string path = std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps/" + std::string(*MapFileName(climb.map));
  const MapLoadResult result = LoadMapData(path);
  ASSERT_TRUE(result.map) << result.error;
  PhysicsWorld world;
  BuildMapColliders(*result.map, world);
  const ControllerId player = world.CreateController(CharacterSettings{}, climb.feet + Vec3{0, 1.02f, 0}, {});
  constexpr float dt = 1.0f / 60.0f, speed = 3;
  const Vec3 velocity = climb.direction * speed;
  float fall = 0;
  // Walks for the time the route takes at this speed: 6 metres last 2 seconds, about 120 frames.
  for (float t = 0; t < climb.metres / speed; t += dt) {
    fall = world.IsGrounded(player) ? -3.0f : fall - 20.0f * dt;
    world.Move(player, Vec3{velocity.x, fall, velocity.z} * dt, dt);
  }
  // The feet must end within 5 centimetres of the top, so a capsule that got stuck on the way or
  // fell off fails.
  EXPECT_NEAR(world.ControllerPosition(player).y - 1.0f, climb.top, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Routes, MapClimbs, ::testing::ValuesIn(testing::MapRoutes));

}  // namespace
}  // namespace brimhold
