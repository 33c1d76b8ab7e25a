/*
 * Single balls are dropped, pushed, held still and destroyed in a bare physics world, and their
 * velocity and position are compared with simple mechanics. Time advances in steps of 0.02
 * seconds, and gravity is switched off where it would disturb the expected numbers. The last tests
 * cover refused values and calls made with the id of a body that no longer exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_test_scene.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace brimhold {
namespace {

constexpr float Dt = 0.02f;

class RigidBodies : public ::testing::Test {
protected:
  BodyId AddBall(Vec3 position, BodyDesc desc = {}) {
    ColliderDesc ball;
    ball.shape = ColliderShape::Sphere(0.25f);
    ball.position = position;
    ball.owner.tag = "Metal";
    return world_.CreateBody(ball, desc);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += Dt) world_.Step(Dt);
  }

  PhysicsWorld world_;
};

TEST_F(RigidBodies, FallUnderGravityAndRestOnTheFloor) {
  testing::AddFloor(world_);
  const BodyId ball = AddBall({0, 10, 0});
  Run(0.5f);
  // After half a second of free fall the speed is about 9.81 * 0.5 = 4.9 and the drop about 1.2,
  // which the check below rounds down to 1.
  EXPECT_NEAR(world_.Velocity(ball).y, -9.81f * 0.5f, 0.3f);
  EXPECT_LT(world_.Position(ball).y, 10 - 1.0f);
  Run(3.0f);
  EXPECT_NEAR(world_.Position(ball).y, 0.25f, 0.05f);
}

TEST_F(RigidBodies, RespondToImpulsesAndForces) {
  world_.SetGravity({0, 0, 0});
  const BodyId ball = AddBall({0, 0, 0}, BodyDesc{2.0f});
  world_.AddImpulse(ball, {4, 0, 0});
  // An impulse changes velocity at once, by 4 / 2 = 2, without a step.
  EXPECT_NEAR(world_.Velocity(ball).x, 2.0f, 1e-4f);

  world_.AddForce(ball, {0, 0, 100});
  world_.Step(Dt);
  // A force acts over the next step: 100 / 2 * 0.02 = 1.
  EXPECT_NEAR(world_.Velocity(ball).z, 100 / 2.0f * Dt, 1e-3f);

  const BodyId other = AddBall({5, 0, 0});
  // The point lies on the ball's surface, 0.25 to the side of its centre, so the push along z also
  // makes it spin about y.
  world_.AddForceAtPosition(other, {0, 0, 50}, {5.25f, 0, 0});
  world_.Step(Dt);
  EXPECT_GT(world_.Velocity(other).z, 0.0f);
  EXPECT_GT(std::abs(world_.AngularVelocity(other).y), 0.1f);
}

TEST_F(RigidBodies, KinematicBodiesStayPutUntilMoved) {
  const BodyId ball = AddBall({0, 5, 0}, BodyDesc{1.0f, true});
  world_.AddImpulse(ball, {10, 0, 0});
  Run(1.0f);
  // Exact equality is intended: neither gravity nor the impulse may move a kinematic body at all.
  EXPECT_EQ(world_.Position(ball), (Vec3{0, 5, 0}));
  world_.SetPose(ball, {1, 5, 0}, Quat::Identity());
  EXPECT_EQ(world_.Position(ball), (Vec3{1, 5, 0}));

  world_.SetKinematic(ball, false);
  EXPECT_FALSE(world_.IsKinematic(ball));
  Run(0.5f);
  // Half a second of falling from 5 covers about 1.2, ending near 3.8.
  EXPECT_LT(world_.Position(ball).y, 4.0f);
}

TEST_F(RigidBodies, MassIsKeptAndBadValuesAreRefused) {
  LogCapture log;
  const BodyId ball = AddBall({0, 0, 0}, BodyDesc{3.0f});
  EXPECT_EQ(world_.Mass(ball), 3.0f);
  world_.SetMass(ball, 0);
  world_.SetMass(ball, std::nanf(""));
  // Zero and NaN are both refused, so the mass given at creation stays.
  EXPECT_EQ(world_.Mass(ball), 3.0f);
  world_.SetMass(ball, 6.0f);
  world_.SetGravity({0, 0, 0});
  world_.AddImpulse(ball, {6, 0, 0});
  // The same formula proves the new mass is really used: 6 / 6 = 1, where the old mass would give
  // 2.
  EXPECT_NEAR(world_.Velocity(ball).x, 1.0f, 1e-4f);

  EXPECT_FALSE(AddBall({0, 0, 0}, BodyDesc{0.0f}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics body refused"));
}

TEST_F(RigidBodies, GoneBodiesAnswerNeutralValues) {
  const BodyId ball = AddBall({0, 3, 0});
  const ColliderId collider = world_.ColliderOf(ball);
  EXPECT_EQ(world_.BodyOf(collider), ball);
  // Destroying the collider takes its body along, so both ids become invalid together.
  world_.DestroyCollider(collider);
  EXPECT_FALSE(world_.Exists(ball));
  EXPECT_FALSE(world_.Exists(collider));
  EXPECT_EQ(world_.Position(ball), Vec3{});
  // An impulse on a body that is gone has no effect, and the ray below confirms that nothing was
  // left behind.
  world_.AddImpulse(ball, {1, 0, 0});
  EXPECT_FALSE(world_.Raycast({0, 10, 0}, {0, -1, 0}, 20));
  // A later body never takes the old id.
  EXPECT_NE(AddBall({0, 3, 0}), ball);
}

}  // namespace
}  // namespace brimhold
