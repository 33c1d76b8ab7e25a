/*
 * Ray casts, sphere casts and capsule checks are run against small hand-placed scenes whose
 * answers can be worked out from positions and sizes. The tests cover what a hit reports, how
 * layers and triggers filter results, the order of multiple hits, and how casts treat shapes they
 * start inside. Most scenes need no stepping: a collider can be queried as soon as it has been
 * created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_test_scene.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace brimhold {
namespace {

using testing::AddBox;
using testing::AddFloor;

constexpr Vec3 Down{0, -1, 0};
constexpr Vec3 Forward{0, 0, 1};

class PhysicsQueries : public ::testing::Test {
protected:
  PhysicsWorld world_;
};

TEST_F(PhysicsQueries, RayReportsDistancePointNormalAndOwner) {
  ColliderDesc desc;
  desc.shape = ColliderShape::Box({2, 2, 2});
  desc.position = {0, 0, 10};
  desc.owner = {42, "Wood", "plank"};
  const ColliderId box = world_.CreateCollider(desc);

  const auto hit = world_.Raycast({0, 0, 0}, Forward, 100);
  ASSERT_TRUE(hit);
  // The box is 2 deep and centred at z = 10, so its near face is at 9, with a normal pointing back
  // towards the ray's origin.
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 9.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit->collider, box);
  // A collider created without a body leaves this id empty.
  EXPECT_FALSE(hit->body);
  EXPECT_EQ(hit->owner.object, 42u);
  EXPECT_EQ(hit->owner.tag, "Wood");
  EXPECT_EQ(hit->owner.node, "plank");
}

TEST_F(PhysicsQueries, RayMissesBeyondItsLengthAndOnBadInput) {
  AddBox(world_, {0, 0, 10}, {2, 2, 2});
  // The near face is at 9, just out of reach for a ray of 8.9.
  EXPECT_FALSE(world_.Raycast({0, 0, 0}, Forward, 8.9f));
  EXPECT_FALSE(world_.Raycast({0, 0, 0}, {0, 0, -1}, 100));
  // A zero direction, a negative length and a direction containing NaN all count as a miss. An
  // infinite length is valid, as the last check shows.
  EXPECT_FALSE(world_.Raycast({0, 0, 0}, {0, 0, 0}, 100));
  EXPECT_FALSE(world_.Raycast({0, 0, 0}, Forward, -1));
  EXPECT_FALSE(world_.Raycast({0, 0, 0}, {0, std::nanf(""), 1}, 100));
  EXPECT_TRUE(world_.Raycast({0, 0, 0}, Forward, std::numeric_limits<float>::infinity()));
}

TEST_F(PhysicsQueries, LayerMaskChoosesWhatTheRaySees) {
  const int hitBoxes = *world_.Layers().Add("Hit Box");
  AddBox(world_, {0, 0, 5}, {1, 1, 1}, "BodyPart", hitBoxes);
  AddBox(world_, {0, 0, 10}, {1, 1, 1}, "Concrete");

  const auto everything = world_.Raycast({0, 0, 0}, Forward, 100);
  ASSERT_TRUE(everything);
  EXPECT_EQ(everything->owner.tag, "BodyPart");

  // Inverting the mask drops only the hit box layer, so the ray passes the nearer box at z = 5 and
  // reaches the one at z = 10.
  const auto scenery = world_.Raycast({0, 0, 0}, Forward, 100, ~LayerMask::Of(hitBoxes));
  ASSERT_TRUE(scenery);
  EXPECT_EQ(scenery->owner.tag, "Concrete");

  EXPECT_FALSE(world_.Raycast({0, 0, 0}, Forward, 100, LayerMask::None()));
  EXPECT_EQ(world_.RaycastAll({0, 0, 0}, Forward, 100, LayerMask::Of(hitBoxes)).size(), 1u);
}

TEST_F(PhysicsQueries, EveryShapeStopsARayAtItsSurface) {
  struct ShapeCase {
    ColliderShape shape;
    float nearSide;  // distance from the shape's centre to the side the ray meets
  };
  // The near side is half the depth for the box, 3 / 2 = 1.5, and the radius for the sphere and
  // the upright capsule. The expected distances are therefore 8.5, 9.25 and 9.6.
  const ShapeCase cases[] = {{ColliderShape::Box({2, 2, 3}), 1.5f},
                             {ColliderShape::Sphere(0.75f), 0.75f},
                             {ColliderShape::Capsule(0.4f, 1.8f), 0.4f}};
  float x = 0;
  for (const ShapeCase& c : cases) {
    ColliderDesc desc;
    desc.shape = c.shape;
    desc.position = {x, 0, 10};
    world_.CreateCollider(desc);
    const auto hit = world_.Raycast({x, 0, 0}, Forward, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10 - c.nearSide, 1e-3f);
    // Shapes from earlier passes stay in the world, so each new one goes 10 further along x, where
    // its ray meets nothing else.
    x += 10;
  }
  LogCapture log;
  ColliderDesc flat;
  // A box without height and a sphere with a negative radius both give an empty id and one error
  // each.
  flat.shape = ColliderShape::Box({1, 0, 1});
  EXPECT_FALSE(world_.CreateCollider(flat));
  flat.shape = ColliderShape::Sphere(-1);
  EXPECT_FALSE(world_.CreateCollider(flat));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(PhysicsQueries, RaysSeeTriggersOnlyWhenAsked) {
  ColliderDesc zone;
  zone.shape = ColliderShape::Box({4, 4, 4});
  zone.position = {0, 0, 5};
  zone.isTrigger = true;
  world_.CreateCollider(zone);
  // Without the last argument a ray passes through triggers; callers that want them must ask with
  // QueryTriggers::Collide.
  EXPECT_FALSE(world_.Raycast({0, 0, 0}, Forward, 100));
  EXPECT_TRUE(world_.Raycast({0, 0, 0}, Forward, 100, LayerMask::Everything(), QueryTriggers::Collide));
}

TEST_F(PhysicsQueries, AllHitsComeNearestFirst) {
  // Created far to near, so the order comes from sorting rather than creation.
  AddBox(world_, {0, 0, 30}, {1, 1, 1}, "Metal");
  AddBox(world_, {0, 0, 20}, {1, 1, 1}, "Cardboard");
  AddBox(world_, {0, 0, 10}, {1, 1, 0.1f}, "Wood");
  AddBox(world_, {0, 5, 15}, {1, 1, 1}, "off the path");

  const auto hits = world_.RaycastAll({0, 0, 0}, Forward, 300);
  // The box at y = 5 reaches down only to 4.5, so it is not among the hits.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].owner.tag, "Wood");
  EXPECT_EQ(hits[1].owner.tag, "Cardboard");
  EXPECT_EQ(hits[2].owner.tag, "Metal");
  // This box is just 0.1 thick, so its face is at 10 - 0.05 = 9.95.
  EXPECT_NEAR(hits[0].distance, 9.95f, 1e-3f);
  EXPECT_LT(hits[1].distance, hits[2].distance);
  EXPECT_TRUE(world_.RaycastAll({0, 0, 0}, {0, 0, -1}, 300).empty());
}

TEST_F(PhysicsQueries, HitsOnABodyNameTheBody) {
  ColliderDesc part;
  part.shape = ColliderShape::Capsule(0.2f, 0.8f);
  part.position = {0, 0, 5};
  part.owner = {7, "BodyPart", "Head"};
  const BodyId body = world_.CreateBody(part, BodyDesc{1.0f, true});
  const auto hit = world_.Raycast({0, 0, 0}, Forward, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, body);
  // A body's hit carries two ids, and both must lead to the same thing: the body itself and the
  // collider that belongs to it.
  EXPECT_EQ(hit->collider, world_.ColliderOf(body));
  EXPECT_EQ(hit->owner.node, "Head");
}

TEST_F(PhysicsQueries, SphereCastIgnoresTheCasterAndWhatItStartsIn) {
  AddFloor(world_);
  const ColliderId ceiling = AddBox(world_, {0, 4, 0}, {4, 1, 4});
  const ControllerId player = world_.CreateController(CharacterSettings{}, {0, 1.02f, 0}, {});
  const float radius = world_.Settings(player)->radius;

  // From the capsule's feet: inside the caster and touching the floor.
  const auto hit = world_.SphereCast({0, 0.02f, 0}, radius, {0, 1, 0}, 10, world_.ColliderOf(player));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ceiling);
  // The ceiling's underside is at 4 - 0.5 = 3.5. The distance is what the sphere's centre travels
  // from 0.02 until its top touches; a radius of 0.5 would give 2.98.
  EXPECT_NEAR(hit->distance, 3.5f - 0.02f - radius, 1e-2f);

  world_.DestroyCollider(ceiling);
  // With the ceiling gone nothing is left above, so neither the floor nor the caster may turn up
  // as a hit.
  EXPECT_FALSE(world_.SphereCast({0, 0.02f, 0}, radius, {0, 1, 0}, 10, world_.ColliderOf(player)));
}

TEST_F(PhysicsQueries, SphereCastWithoutIgnoreStillPassesThroughWhatItStartsIn) {
  AddFloor(world_);
  const ControllerId player = world_.CreateController(CharacterSettings{}, {0, 1.02f, 0}, {});
  // The sphere starts inside the character's capsule and no collider is ignored, yet the capsule
  // is not reported.
  EXPECT_FALSE(world_.SphereCast({0, 1, 0}, 0.3f, {0, 1, 0}, 10));
  // Starting above and outside, the same capsule is an ordinary obstacle and is met before the
  // floor.
  const auto down = world_.SphereCast({0, 5, 0}, 0.3f, Down, 10);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider, world_.ColliderOf(player));
}

TEST_F(PhysicsQueries, CheckCapsuleFindsOverlaps) {
  AddFloor(world_);
  AddBox(world_, {3, 1, 0}, {1, 2, 1});
  // The two points are the centres of the end spheres, so the capsule reaches down to 0.6 - 0.5 =
  // 0.1 and clears the floor. Starting at 0.4 it reaches -0.1 and overlaps.
  EXPECT_FALSE(world_.CheckCapsule({0, 0.6f, 0}, {0, 1.5f, 0}, 0.5f));
  EXPECT_TRUE(world_.CheckCapsule({0, 0.4f, 0}, {0, 1.5f, 0}, 0.5f));
  // The box begins at x = 2.5 and the capsule extends to 2.2 + 0.5 = 2.7, so they overlap by 0.2.
  EXPECT_TRUE(world_.CheckCapsule({2.2f, 0.6f, 0}, {2.2f, 1.5f, 0}, 0.5f));
  EXPECT_FALSE(world_.CheckCapsule({2.2f, 0.6f, 0}, {2.2f, 1.5f, 0}, 0.5f, LayerMask::None()));
}

}  // namespace
}  // namespace brimhold
