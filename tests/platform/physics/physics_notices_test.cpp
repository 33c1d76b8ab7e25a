/*
 * Trigger and collision notices are collected through handlers while the world is stepped, and the
 * tests check how often each arrives and whom it names. The fixture sets up a floor and a trigger
 * box with handlers that fill two lists, which the tests read after stepping. Moving a character
 * does not replace stepping the world, so the walking helper does both in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <stdexcept>
#include <vector>

#include "physics_test_scene.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace brimhold {
namespace {

using testing::AddFloor;

constexpr float Dt = 0.02f;

class PhysicsNotices : public ::testing::Test {
protected:
  void SetUp() override {
    AddFloor(world_);
    ColliderDesc zone;
    zone.shape = ColliderShape::Box({4, 4, 4});
    zone.position = {0, 2, 10};
    zone.isTrigger = true;
    trigger_ = world_.CreateCollider(zone);
    world_.SetTriggerEnterHandler([this](const TriggerNotice& n) { entered_.push_back(n); });
    world_.SetTriggerExitHandler([this](const TriggerNotice& n) { exited_.push_back(n); });
  }

  // Walks a character through the zone one frame and one fixed step at a time.
  void WalkAndStep(ControllerId player, float seconds) {
    // Each pass moves the character by 5 * 0.02 = 0.1 along z, with a slight downward push that
    // holds it to the floor.
    for (float t = 0; t < seconds; t += Dt) {
      world_.Move(player, Vec3{0, -1, 5} * Dt, Dt);
      world_.Step(Dt);
    }
  }

  PhysicsWorld world_;
  ColliderId trigger_;
  std::vector<TriggerNotice> entered_, exited_;
};

TEST_F(PhysicsNotices, TriggerReportsEnterAndExitOnceEach) {
  const ControllerId player = world_.CreateController(CharacterSettings{}, {0, 1.02f, 0}, {});
  // The zone spans z = 8 to 12. Two seconds at 5 units per second bring the character to about z =
  // 10, inside it; the further 1.5 seconds below take it to about 17.5, well outside.
  WalkAndStep(player, 2.0f);
  ASSERT_EQ(entered_.size(), 1u);
  EXPECT_TRUE(exited_.empty());
  EXPECT_EQ(entered_[0].trigger, trigger_);
  EXPECT_EQ(entered_[0].other, world_.ColliderOf(player));
  EXPECT_EQ(entered_[0].otherController, player);

  WalkAndStep(player, 1.5f);
  ASSERT_EQ(exited_.size(), 1u);
  EXPECT_EQ(exited_[0].other, world_.ColliderOf(player));
  EXPECT_EQ(entered_.size(), 1u);
}

TEST_F(PhysicsNotices, TriggerIgnoresStaticCollidersAndDestroyedOnesLeaveQuietly) {
  testing::AddBox(world_, {0, 1, 10}, {1, 1, 1});
  ColliderDesc ball;
  ball.shape = ColliderShape::Sphere(0.3f);
  ball.position = {0, 1, 10};
  // The second BodyDesc value makes the body kinematic, so it stays inside the zone without
  // falling. The static box at the same spot must add no notice, hence the count of one.
  const BodyId body = world_.CreateBody(ball, BodyDesc{1.0f, true});
  world_.Step(Dt);
  ASSERT_EQ(entered_.size(), 1u);
  EXPECT_EQ(entered_[0].otherBody, body);

  world_.DestroyBody(body);
  world_.Step(Dt);
  // Destroying a body inside the trigger is not reported as an exit, so a handler cannot count on
  // enters and exits pairing up.
  EXPECT_TRUE(exited_.empty());
}

TEST_F(PhysicsNotices, CollisionEnterReportsTheFirstContactOnce) {
  ColliderDesc grenade;
  grenade.shape = ColliderShape::Sphere(0.1f);
  grenade.position = {5, 2, 0};
  const BodyId body = world_.CreateBody(grenade, BodyDesc{0.5f});
  std::vector<CollisionNotice> notices;
  world_.SetCollisionEnterHandler([&](const CollisionNotice& n) { notices.push_back(n); });
  // Two simulated seconds, while the fall of 1.9 to the floor takes about 0.6, so the rest of the
  // time would expose repeated notices.
  for (int i = 0; i < 100; ++i) world_.Step(Dt);

  ASSERT_EQ(notices.size(), 1u);
  const CollisionNotice& n = notices[0];
  // Either side of the notice may hold the grenade; the order of the pair is not promised.
  EXPECT_TRUE(n.body == body || n.otherBody == body);
  EXPECT_NEAR(n.point.x, 5.0f, 0.05f);
  EXPECT_NEAR(n.point.y, 0.0f, 0.05f);
}

TEST_F(PhysicsNotices, AFailingHandlerIsLoggedAndTheStepCarriesOn) {
  LogCapture log;
  // The exception must stop at the handler's caller: Step does not throw, and the log gets the
  // exception's own text.
  world_.SetTriggerEnterHandler([](const TriggerNotice&) { throw std::runtime_error("boom"); });
  ColliderDesc ball;
  ball.shape = ColliderShape::Sphere(0.3f);
  ball.position = {0, 1, 10};
  world_.CreateBody(ball, BodyDesc{1.0f, true});
  EXPECT_NO_THROW(world_.Step(Dt));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics notice handler failed: boom"));
}

TEST_F(PhysicsNotices, BadStepsAreRefused) {
  LogCapture log;
  world_.Step(0);
  world_.Step(-1);
  world_.Step(std::nanf(""));
  // Zero, negative and not-a-number steps are each refused with one warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

}  // namespace
}  // namespace brimhold
