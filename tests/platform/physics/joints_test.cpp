/*
 * Pairs of balls are linked with ball joints and stepped at a fixed 0.02 seconds to check that the
 * link holds, that it ends with either an explicit destroy or the loss of a body, and that invalid
 * requests yield an empty id and a logged error.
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
    return world_.CreateBody(ball, BodyDesc{});
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world_.Step(0.02f);
  }

  PhysicsWorld world_;
};

TEST_F(Joints, AJointedBodyIsPulledAlongAtItsDistance) {
  world_.SetGravity({0, 0, 0});
  const BodyId a = AddBall({0, 0, 0});
  const BodyId b = AddBall({1, 0, 0});
  const BodyId loose = AddBall({0, 0, 5});
  // The anchor lies midway, 0.5 from each centre, so the balls should stay about 0.5 + 0.5 = 1
  // apart however the pair turns.
  const JointId joint = world_.CreateBallJoint(a, b, {0.5f, 0, 0});
  ASSERT_TRUE(world_.Exists(joint));
  world_.AddImpulse(a, {0, 0, 3});
  world_.AddImpulse(loose, {0, 0, 3});
  Run(50);
  EXPECT_GT(world_.Position(b).z, 0.5f);  // pulled along
  EXPECT_NEAR(Vec3::Distance(world_.Position(a), world_.Position(b)), 1.0f, 0.05f);
  world_.DestroyJoint(joint);
  EXPECT_FALSE(world_.Exists(joint));
  world_.DestroyJoint(joint);  // twice: nothing
}

TEST_F(Joints, AJointGoesWithItsBodyAndABadOneIsRefused) {
  const BodyId a = AddBall({0, 0, 0});
  const BodyId b = AddBall({1, 0, 0});
  const JointId joint = world_.CreateBallJoint(a, b, {0.5f, 0, 0});
  world_.DestroyBody(b);
  EXPECT_FALSE(world_.Exists(joint));
  Run(5);  // the other body simulates on its own
  LogCapture log;
  EXPECT_FALSE(world_.CreateBallJoint(a, a, {}));
  EXPECT_FALSE(world_.CreateBallJoint(a, b, {}));
  // Three refusals, one error each: a body joined to itself, a body already destroyed, and an
  // anchor that is not a number.
  EXPECT_FALSE(world_.CreateBallJoint(a, AddBall({2, 0, 0}), {std::numeric_limits<float>::quiet_NaN(), 0, 0}));
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace brimhold
