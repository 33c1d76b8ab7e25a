/*
 * Links pairs of balls with ball joints in an otherwise empty world. The tests check that a push
 * on one body carries over to the other, that a joint disappears with either an explicit destroy
 * or the loss of its body, and that unusable joints are refused with an error.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace brimhold {
namespace {

class Joints : public ::testing::Test {
protected:
  BodyId AddBall(Vec3 position) {
    ColliderDesc ball;
    ball.shape = ColliderShape::Sphere(0.25f);
    ball.position = position;
    return world.CreateBody(ball, BodyDesc{});
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world.Step(0.02f);
  }

  PhysicsWorld world;
};

TEST_F(Joints, AJointedBodyIsPulledAlongAtItsDistance) {
  // Without gravity the impulses and the joint are what moves the balls.
  world.SetGravity({0, 0, 0});
  const BodyId a = AddBall({0, 0, 0});
  const BodyId b = AddBall({1, 0, 0});
  const BodyId loose = AddBall({0, 0, 5});
  const JointId joint = world.CreateBallJoint(a, b, {0.5f, 0, 0});
  ASSERT_TRUE(world.Exists(joint));
  world.AddImpulse(a, {0, 0, 3});
  world.AddImpulse(loose, {0, 0, 3});
  Run(50);
  // This ball got no impulse, and a gap of 0.5 m separates the two surfaces at the start, so its
  // motion comes through the joint.
  EXPECT_GT(world.Position(b).z, 0.5f);  // pulled along
  EXPECT_NEAR(Vec3::Distance(world.Position(a), world.Position(b)), 1.0f, 0.05f);
  world.DestroyJoint(joint);
  EXPECT_FALSE(world.Exists(joint));
  world.DestroyJoint(joint);  // twice: nothing
}

TEST_F(Joints, AJointGoesWithItsBodyAndABadOneIsRefused) {
  const BodyId a = AddBall({0, 0, 0});
  const BodyId b = AddBall({1, 0, 0});
  const JointId joint = world.CreateBallJoint(a, b, {0.5f, 0, 0});
  world.DestroyBody(b);
  EXPECT_FALSE(world.Exists(joint));
  Run(5);  // the other body simulates on its own
  LogCapture log;
  // Three refusals, with one error for each: the same body on both ends, a body that is already
  // destroyed, and an anchor containing NaN.
  EXPECT_FALSE(world.CreateBallJoint(a, a, {}));
  EXPECT_FALSE(world.CreateBallJoint(a, b, {}));
  EXPECT_FALSE(world.CreateBallJoint(a, AddBall({2, 0, 0}), {std::numeric_limits<float>::quiet_NaN(), 0, 0}));
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace brimhold
