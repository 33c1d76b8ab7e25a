/*
 * Moves capsule characters through a real PhysicsWorld and checks where they stop, which sides
 * they touched and what hits they report. Each test starts from a floor, adds its obstacles,
 * spawns a character by the height of its feet and moves it by single Move calls or by Walk for a
 * number of seconds. Positions read back are those of the controller, 1 m above the feet when
 * standing. Step heights and slope angles run as parameterised cases on the same fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cmath>
#include <vector>

#include "physics_test_scene.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace brimhold {
namespace {

using testing::AddBox;
using testing::AddFloor;
using testing::Walk;

constexpr float StandingY = 1.0f;  // capsule middle of a 2 m capsule on the floor

// gtest builds a new fixture for each test, so the world begins with the floor alone and nothing
// has to be removed afterwards.
class CharacterController : public ::testing::Test {
protected:
  void SetUp() override { AddFloor(world_); }
  ControllerId Spawn(Vec3 feet, CharacterSettings settings = {}) {
    // Turns the height of the feet into that of the capsule's middle and adds 2 cm so it does not
    // start in contact: feet at 0 with a 2 m capsule give 1.02.
    return world_.CreateController(settings, feet + Vec3{0, settings.height / 2 + 0.02f, 0}, UserRef{1, "Player", ""});
  }
  Vec3 Position(ControllerId id) const { return world_.ControllerPosition(id); }

  PhysicsWorld world_;
};

TEST_F(CharacterController, StandsAndWalksOnTheFloor) {
  const ControllerId player = Spawn({0, 0, 0});
  // Moving down 0.1 m is more than the 2 cm spawn gap, so this single move must reach the floor.
  const CollisionFlags flags = world_.Move(player, {0, -0.1f, 0}, 1.0f / 60);
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
  EXPECT_FALSE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_TRUE(world_.IsGrounded(player));

  Walk(world_, player, {4, 0, 0}, 2.0f);
  EXPECT_NEAR(Position(player).x, 8.0f, 0.2f);
  EXPECT_NEAR(Position(player).y, StandingY, 0.05f);
  EXPECT_TRUE(world_.IsGrounded(player));
  EXPECT_NEAR(world_.ControllerVelocity(player).x, 4.0f, 0.1f);
}

TEST_F(CharacterController, FallsOntoTheFloorWithoutPassingThrough) {
  // The middle starts at 7.02 and is at 6.97 after the first small move. The 50 m drop would then
  // end near -43 if only the end point were tested, so stopping at 1 needs the whole path to be
  // checked.
  const ControllerId player = Spawn({0, 6, 0});
  EXPECT_FALSE(HasFlag(world_.Move(player, {0, -0.05f, 0}, 1.0f / 60), CollisionFlags::Below));
  // A single large step down must stop on the floor too.
  EXPECT_TRUE(HasFlag(world_.Move(player, {0, -50, 0}, 1.0f / 60), CollisionFlags::Below));
  EXPECT_NEAR(Position(player).y, StandingY, 0.05f);
}

TEST_F(CharacterController, IsBlockedByAWall) {
  AddBox(world_, {0, 2, 5}, {10, 4, 1});
  const ControllerId player = Spawn({0, 0, 0});
  Walk(world_, player, {0, 0, 4}, 3.0f);
  // The near face of the wall is at 5 - 0.5 = 4.5 and the radius of 0.5 holds the middle at 4.0;
  // unhindered, the walk would cover 12 m.
  EXPECT_NEAR(Position(player).z, 4.5f - 0.5f, 0.05f);
  EXPECT_TRUE(HasFlag(world_.LastFlags(player), CollisionFlags::Sides));
  EXPECT_TRUE(HasFlag(world_.LastFlags(player), CollisionFlags::Below));
}

TEST_F(CharacterController, SlidesAlongAWall) {
  AddBox(world_, {0, 2, 5}, {40, 4, 1});
  const ControllerId player = Spawn({0, 0, 0});
  Walk(world_, player, {3, 0, 3}, 3.0f);
  EXPECT_NEAR(Position(player).z, 4.0f, 0.05f);
  // Free travel along x would be 3 m/s for 3 s, or 9 m, so contact with the wall may cost less
  // than 2 m of it.
  EXPECT_GT(Position(player).x, 7.0f);
}

TEST_F(CharacterController, ReportsTheCeilingAbove) {
  // The underside is at 2.6 - 0.5 = 2.1 and the capsule's top starts at 2.02, so a rise of 0.5 m
  // meets it after about 8 cm.
  AddBox(world_, {0, 2.6f, 0}, {4, 1, 4});
  const ControllerId player = Spawn({0, 0, 0});
  EXPECT_TRUE(HasFlag(world_.Move(player, {0, 0.5f, 0}, 1.0f / 60), CollisionFlags::Above));
  EXPECT_LT(Position(player).y + 1.0f, 2.1f);
}

struct StepCase {
  float height;
  bool climbs;
};

class CharacterSteps : public CharacterController, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterSteps, ClimbsOnlyStepsBelowTheStepOffset) {
  const StepCase step = GetParam();
  // The block stands on the floor with its front face at z = 13 - 10 = 3, and it reaches z = 23,
  // so a 10 m walk cannot run off its far end. A blocked character stops one radius short, at 2.5.
  AddBox(world_, {0, step.height / 2, 13}, {10, step.height, 20});
  const ControllerId player = Spawn({0, 0, 0});
  Walk(world_, player, {0, 0, 4}, 2.5f);
  if (step.climbs) {
    EXPECT_GT(Position(player).z, 4.0f);
    EXPECT_NEAR(Position(player).y, StandingY + step.height, 0.05f);
  } else {
    EXPECT_NEAR(Position(player).z, 2.5f, 0.05f);
    EXPECT_NEAR(Position(player).y, StandingY, 0.05f);
  }
}

// Characters here use the default settings, so the default step offset must lie between 0.25 and
// 0.4 for these expectations to hold.
INSTANTIATE_TEST_SUITE_P(Heights, CharacterSteps,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.4f, false},
                                           StepCase{1.0f, false}));

TEST_F(CharacterController, ClimbsAStairOfSmallSteps) {
  // Ten steps of 0.2 by 0.3 m from z = 3; each block runs on to z = 10.
  for (int i = 0; i < 10; ++i) {
    const float start = 3 + 0.3f * i;
    // Block i has its top at 0.2 * (i + 1): the first spans z = 3 to 10 with its top at 0.2, the
    // last starts at z = 5.7 with its top at 2.0. The walk covers at most 7.5 m, so it ends on the
    // top step.
    AddBox(world_, {0, 0.1f + 0.2f * i, (start + 10) / 2}, {2, 0.2f, 10 - start});
  }
  const ControllerId player = Spawn({0, 0, 0});
  Walk(world_, player, {0, 0, 3}, 2.5f);
  EXPECT_NEAR(Position(player).y, StandingY + 2.0f, 0.1f);
}

// A unit quaternion takes half the angle, hence 360 rather than 180. The minus sign makes positive
// degrees lift the +z end.
Quat TiltAboutX(float degrees) {
  const float half = -degrees * 3.14159265f / 360.0f;
  return {std::sin(half), 0, 0, std::cos(half)};
}

struct SlopeCase {
  float degrees;
  bool climbs;
};

class CharacterSlopes : public CharacterController, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(CharacterSlopes, ClimbsOnlySlopesWithinTheLimit) {
  const SlopeCase slope = GetParam();
  // A 20 m board rising towards +z whose top meets the floor at z = 2.
  const float angle = slope.degrees * 3.14159265f / 180.0f;
  // From the foot of the slope at z = 2, goes 10 m up along the board, then 0.25 m in from its top
  // surface, half the thickness. At 35 degrees that gives y of about 5.53 and z of about 10.34.
  const Vec3 centre{0, 10 * std::sin(angle) - 0.25f * std::cos(angle),
                    2 + 10 * std::cos(angle) + 0.25f * std::sin(angle)};
  AddBox(world_, centre, {6, 0.5f, 20}, "Concrete", 0, TiltAboutX(slope.degrees));
  const ControllerId player = Spawn({0, 0, 0});
  Walk(world_, player, {0, 0, 4}, 3.0f);
  if (slope.climbs) {
    EXPECT_GT(Position(player).y, StandingY + 1.5f);
  } else {
    EXPECT_LT(Position(player).y, StandingY + 0.5f);
  }
}

// The default slope limit has to lie between 35 and 55 degrees.
INSTANTIATE_TEST_SUITE_P(Angles, CharacterSlopes,
                         ::testing::Values(SlopeCase{15, true}, SlopeCase{35, true}, SlopeCase{55, false},
                                           SlopeCase{70, false}));

TEST_F(CharacterController, ReportsHitsWithTheMoveDirection) {
  AddBox(world_, {0, 2, 2}, {10, 4, 1}, "Metal");
  const ControllerId player = Spawn({0, 0, 0});
  std::vector<ControllerHit> hits;
  world_.SetHitHandler(player, [&](const ControllerHit& hit) { hits.push_back(hit); });
  Walk(world_, player, {0, 0, 4}, 0.5f);
  ASSERT_FALSE(hits.empty());
  bool wall = false, floor = false;
  for (const ControllerHit& hit : hits) {
    EXPECT_EQ(hit.controller, player);
    if (hit.owner.tag == "Metal") {
      wall = true;
      // The direction is purely +z here and purely downward for the floor below, so the sideways
      // and vertical parts of a move must be reported separately; one combined direction would
      // fail both checks.
      EXPECT_NEAR(hit.moveDirection.z, 1.0f, 1e-3f);
      EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
    }
    if (hit.owner.tag == "Concrete") {
      floor = true;
      EXPECT_NEAR(hit.moveDirection.y, -1.0f, 1e-3f);
    }
  }
  EXPECT_TRUE(wall);
  EXPECT_TRUE(floor);
}

TEST_F(CharacterController, HitHandlerCanPushABody) {
  ColliderDesc crate;
  crate.shape = ColliderShape::Box({1, 1, 1});
  crate.position = {0, 0.5f, 2};
  const BodyId body = world_.CreateBody(crate, BodyDesc{});
  const ControllerId player = Spawn({0, 0, 0});
  world_.SetHitHandler(player, [&](const ControllerHit& hit) {
    // Hits without a body are skipped, and so are those from moving steeply downward, so the
    // character does not push what it stands on.
    if (hit.body && hit.moveDirection.y >= -0.3f) world_.AddImpulse(hit.body, hit.moveDirection * 2.0f);
  });
  Walk(world_, player, {0, 0, 4}, 0.5f);
  world_.Step(0.02f);
  EXPECT_GT(world_.Velocity(body).z, 0.5f);
}

TEST_F(CharacterController, CrouchingChangesTheCapsuleAndKeepsThePosition) {
  const ControllerId player = Spawn({0, 0, 0});
  // Closes the spawn gap first, so that the height comparison at the end is not thrown off by
  // settling.
  world_.Move(player, {0, -0.1f, 0}, 1.0f / 60);
  const Vec3 before = Position(player);
  world_.SetHeight(player, 1.4f);
  // The capsule lost 0.6 m, and half of that lowers its middle so the bottom stays put: -0.3 - 0.7
  // = -1.0 from the position, as when standing. Its top is now 1.4 m above the floor.
  world_.SetCenter(player, {0, -0.3f, 0});
  EXPECT_EQ(Position(player), before);
  EXPECT_EQ(world_.Settings(player)->height, 1.4f);
  // Under a 1.6 m ceiling only the crouched capsule fits.
  AddBox(world_, {0, 2.1f, 4}, {4, 1, 4});
  Walk(world_, player, {0, 0, 4}, 1.5f);
  EXPECT_GT(Position(player).z, 4.0f);
  EXPECT_NEAR(Position(player).y, before.y, 0.05f);
}

TEST_F(CharacterController, RefusesBadSettingsAndIgnoresGoneHandles) {
  LogCapture log;
  CharacterSettings bad;
  bad.radius = 0;
  EXPECT_FALSE(world_.CreateController(bad, {0, 1, 0}, {}));
  const ControllerId player = Spawn({0, 0, 0});
  world_.SetRadius(player, -1);
  EXPECT_EQ(world_.Settings(player)->radius, 0.5f);
  // A NaN that got into the stored position would spoil each later move, so the whole move has to
  // be dropped.
  world_.Move(player, {std::nanf(""), 0, 0}, 0.1f);
  EXPECT_TRUE(std::isfinite(Position(player).x));

  world_.DestroyController(player);
  EXPECT_FALSE(world_.Exists(player));
  EXPECT_EQ(world_.Move(player, {1, 0, 0}, 0.1f), CollisionFlags::None);
  // Settings gives null for a destroyed controller, so a caller must check before reading through
  // it.
  EXPECT_EQ(world_.Settings(player), nullptr);
  // The ray passes down through where the character stood. The floor guarantees a hit to
  // dereference, and its tag shows that the capsule has left the world's queries as well.
  EXPECT_FALSE(world_.Raycast({0, 5, 0}, {0, -1, 0}, 10)->owner.tag == "Player");
}

}  // namespace
}  // namespace brimhold
