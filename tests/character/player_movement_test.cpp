/*
 * Drives the local player through the virtual input on flat ground and checks speed, jumping,
 * footsteps, pushing and crouching. The fixture spawns the player and lets it settle, then a test
 * sets an axis or taps a button, runs some frames and reads the movement's state, the sounds
 * played and the events raised. An axis keeps its value until it is changed, while a tap is a
 * single press.
 */
#include <gtest/gtest.h>

#include <vector>

#include "character/movement_fixture.h"
#include "match/event_handler.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold {
namespace {

// An open stretch of the Capital map: 50 m of flat ground east of the start.
constexpr Vec3 Start{-90, 0, -8};
// Yaw 0 faces +z and 90 faces +x, so walking forward raises Position().x.
constexpr float East = 90;

class PlayerMovementTest : public testing::MovementTest {
protected:
  PlayerMovementTest() {
    LoadMap("Capital");
    Spawn(Start, East);
    // Listens before the first frame runs, since the movement announces its initial run state only
    // then and the tests expect that first false.
    runs_ = EventHandler::OnRunToggle().Add([this](bool on) { runToggles_.push_back(on); });
    impacts_ = EventHandler::OnSmallImpact().Add([this] { ++smallImpacts_; });
    Run(0.2f);
  }
  Registration runs_, impacts_;
  std::vector<bool> runToggles_;
  int smallImpacts_ = 0;
};

TEST_F(PlayerMovementTest, StandsOnTheGroundAndIsTheInstance) {
  EXPECT_EQ(PlayerMovement::Instance(), movement_);
  EXPECT_TRUE(movement_->Grounded);
  EXPECT_EQ(movement_->State(), MovementState::Standing);
  // The body's origin is the middle of the 2 m capsule, so feet on the ground put it at 1.
  EXPECT_NEAR(Position().y, 1.0f, 0.03f);
  EXPECT_EQ(runToggles_, std::vector<bool>{false});  // announced once at the start
}

TEST_F(PlayerMovementTest, WalksSprintsAndAimingStopsTheSprint) {
  // 0.7 of the stick is a walk at 0.7 * 4 = 2.8 m/s; the full stick below goes over to the sprint.
  input_.SetAxis(InputAction::MoveY, 0.7f);
  Run(1);
  EXPECT_NEAR(HorizontalSpeed(), 0.7f * 4, 0.05f);
  EXPECT_FALSE(movement_->Running());
  input_.SetAxis(InputAction::MoveY, 1);
  Run(1);
  EXPECT_NEAR(HorizontalSpeed(), PlayerMovement::RunSpeed, 0.05f);
  EXPECT_TRUE(movement_->Running());
  EXPECT_NEAR(movement_->NormalizedSpeed(), 1, 0.01f);
  // The stick stays fully forward, so it is the aim alone that ends the sprint and brings the
  // speed down to walkSpeed.
  movement_->Aimed = true;
  Run(1);
  EXPECT_FALSE(movement_->Running());
  EXPECT_NEAR(HorizontalSpeed(), movement_->walkSpeed, 0.05f);
  // An entry for each change, not for each frame: the false from the start, the sprint, and its
  // end.
  EXPECT_EQ(runToggles_, (std::vector<bool>{false, true, false}));
  EXPECT_GT(Position().x, Start.x + 10);
}

TEST_F(PlayerMovementTest, SidewaysIsSixTenthsOfForward) {
  input_.SetAxis(InputAction::MoveX, 1);
  Run(1);
  EXPECT_NEAR(HorizontalSpeed(), 0.6f * 4, 0.05f);
  // Facing east, right is south.
  EXPECT_LT(Position().z, Start.z - 1.5f);
}

TEST_F(PlayerMovementTest, JumpLandsWithASmallImpactCountedFromTheApex) {
  Tap(InputAction::Jump);
  Run(0.1f);
  // The player is still rising here: Falling covers the whole time in the air. At 8 m/s against a
  // gravity of 20 it rises for 0.4 s and is back down after about 0.8 s.
  EXPECT_EQ(movement_->State(), MovementState::Falling);
  EXPECT_EQ(Played("jump"), 1);
  Run(1);
  EXPECT_EQ(movement_->State(), MovementState::Standing);
  // The apex is 64 / 40 = 1.6 m up. That is more than the 0.1 m needed for an impact and far less
  // than the 10 m that hurts.
  EXPECT_NEAR(movement_->fallDistance, 8.0f * 8.0f / (2 * 20), 0.1f);
  EXPECT_EQ(smallImpacts_, 1);
  EXPECT_EQ(Played("land"), 1);
  EXPECT_TRUE(fallDamage_.amounts.empty());
}

TEST_F(PlayerMovementTest, ASecondJumpWithinASecondIsIgnored) {
  Tap(InputAction::Jump);
  Run(1);  // up and down again
  ASSERT_TRUE(movement_->Grounded);
  // The player landed about 0.2 s ago, so being on the ground is not enough for a new jump. The
  // next tap comes more than a second later and works.
  Tap(InputAction::Jump);
  Run(0.1f);
  EXPECT_TRUE(movement_->Grounded);
  Run(1);
  Tap(InputAction::Jump);
  Run(0.1f);
  EXPECT_FALSE(movement_->Grounded);
  // Two sounds for three taps: the ignored one made no sound and was not kept for later.
  EXPECT_EQ(Played("jump"), 2);
}

TEST_F(PlayerMovementTest, FootstepsFollowTheStepCycle) {
  input_.SetAxis(InputAction::MoveY, 0.7f);
  Run(3);
  // Each second adds |velocity| + speed = 5.6 to the cycle, a step every 3.25.
  const int steps = Played("step-a") + Played("step-b");
  // 3 s * 5.6 / 3.25 is about 5 steps; one either way allows for the start from rest.
  EXPECT_GE(steps, 4);
  EXPECT_LE(steps, 6);
  audio().Clear();
  input_.SetAxis(InputAction::MoveY, 0);
  Run(1);
  EXPECT_EQ(Played("step-a") + Played("step-b"), 0);
}

TEST_F(PlayerMovementTest, SprintingLengthensTheStride) {
  input_.SetAxis(InputAction::MoveY, 1);
  Run(1);
  ASSERT_TRUE(movement_->Running());
  // Drops the steps of the first second, when the player was still getting up to speed.
  audio().Clear();
  Run(6.5f);
  // Each second adds |velocity| + 0.7 x speed = 11.9 to the cycle (14 without the
  // lengthening): about 24 steps at one every 3.25, against 28.
  const int steps = Played("step-a") + Played("step-b");
  // 6.5 * 11.9 / 3.25 is 23.8, and the upper bound of 25 lies clear of the 28 steps an unchanged
  // stride would give.
  EXPECT_GE(steps, 22);
  EXPECT_LE(steps, 25);
}

TEST_F(PlayerMovementTest, PushesLooseBodiesOutOfTheWay) {
  GameObject* crate = GameObject::Create("Crate");
  // A 1 m cube resting on the ground with its near side 2.5 m ahead. In 2 s the player could walk
  // 5.6 m, so it must push the crate to get past 3 m.
  crate->transform().SetPosition(Start + Vec3{3, 0.5f, 0});
  crate->AddComponent<Collider>(ColliderShape::Box({1, 1, 1}));
  crate->AddComponent<Rigidbody>()->settings.mass = 5;
  input_.SetAxis(InputAction::MoveY, 0.7f);
  Run(2);
  EXPECT_GT(crate->transform().position().x, Start.x + 4);
  EXPECT_GT(Position().x, Start.x + 3);
}

TEST_F(PlayerMovementTest, UnderALowCeilingTheCrouchHoldsUntilThereIsRoom) {
  GameObject* ceiling = GameObject::Create("Ceiling");
  // The underside is at 1.8 m, between the crouched height of 1.4 and the standing 2.0, and the
  // slab covers the stretch from 3 to 7 m east of the start.
  ceiling->transform().SetPosition(Start + Vec3{5, 1.9f, 0});
  ceiling->AddComponent<Collider>(ColliderShape::Box({4, 0.2f, 4}));
  EXPECT_FLOAT_EQ(movement_->DistanceToObstacle(), 3);  // nothing above here

  Tap(InputAction::Crouch);
  Run(0.5f);
  EXPECT_EQ(movement_->State(), MovementState::Crouched);
  EXPECT_FLOAT_EQ(movement_->Controller->height(), 1.4f);
  // The camera glides down instead of jumping: half a second brings it below 0.2, and it is
  // checked close to 0 further on.
  EXPECT_LT(movement_->cameraHolder->transform().localPosition.y, 0.2f);
  input_.SetAxis(InputAction::MoveY, 1);
  Run(2.5f);  // crouched speed 2: five metres, under the ceiling
  EXPECT_NEAR(HorizontalSpeed(), movement_->crouchSpeed, 0.05f);
  input_.SetAxis(InputAction::MoveY, 0);
  Run(0.2f);
  ASSERT_NEAR(Position().x, Start.x + 5, 0.5f);
  EXPECT_LE(movement_->DistanceToObstacle(), PlayerMovement::StandingRoom);
  // This tap asks to stand up. With no more than StandingRoom overhead it is refused, and the
  // player stays crouched.
  Tap(InputAction::Crouch);
  Run(0.5f);
  EXPECT_EQ(movement_->State(), MovementState::Crouched);
  EXPECT_NEAR(movement_->cameraHolder->transform().localPosition.y, 0, 0.01f);
  Tap(InputAction::Jump);  // a crouched jump: no room to stand first, and it lands crouched
  Run(0.1f);
  EXPECT_EQ(movement_->State(), MovementState::Falling);
  Run(1);
  EXPECT_EQ(movement_->State(), MovementState::Crouched);
  EXPECT_FLOAT_EQ(movement_->Controller->height(), 1.4f);

  input_.SetAxis(InputAction::MoveY, 1);
  // Another 5 m at crouched speed leads from the middle of the slab to about 10 m, clear of its
  // edge at 7, so the next tap can stand the player up.
  Run(2.5f);
  input_.SetAxis(InputAction::MoveY, 0);
  Tap(InputAction::Crouch);
  Run(1.5f);
  EXPECT_EQ(movement_->State(), MovementState::Standing);
  EXPECT_FLOAT_EQ(movement_->Controller->height(), 2.0f);
  EXPECT_NEAR(movement_->cameraHolder->transform().localPosition.y, movement_->normalHeight, 0.01f);
}

}  // namespace
}  // namespace brimhold
