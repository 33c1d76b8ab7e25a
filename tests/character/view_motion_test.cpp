/*
 * Checks the small motions laid over the view: the weapon's sway and bob, the dip on landing and
 * the positional noise. The fixture hangs the sway under the camera holder and the bob under the
 * sway, so the two offsets add up. They follow the player's movement, while the dip answers an
 * event and the noise runs on its own.
 */
#include "character/delay_smooth.h"
#include "character/gun_bob.h"
#include "character/look_sway.h"
#include "character/position_noise.h"

#include <gtest/gtest.h>

#include "character/held_weapon.h"
#include "match/event_handler.h"
#include "movement_fixture.h"

namespace brimhold::testing {
namespace {

constexpr Vec3 Start{-90, 0, -8};  // open ground on Capital
constexpr float East = 90;

class DrawnWeapon final : public IHeldWeapon {
public:
  HeldWeapon Held() override { return {true, true, false, {1, 1}}; }
};

class ViewMotionTest : public MovementTest {
protected:
  ViewMotionTest() {
    // The installed pointer leads to a member of this fixture, so the destructor must take it back
    // before weapon_ goes away.
    IHeldWeapon::InstallCurrent(&weapon_);
    LoadMap("Capital");
    Spawn(Start, East);
    GameObject* holder = GameObject::Create("WeaponHolder", &movement_->cameraHolder->transform());
    sway_ = holder->AddComponent<LookSway>();
    GameObject* bobbing = GameObject::Create("WeaponBob", &holder->transform());
    bob_ = bobbing->AddComponent<GunBob>();
    Run(0.2f);
  }
  ~ViewMotionTest() override { IHeldWeapon::InstallCurrent(nullptr); }

  DrawnWeapon weapon_;
  LookSway* sway_ = nullptr;
  GunBob* bob_ = nullptr;
};

TEST_F(ViewMotionTest, SwayAndBobMoveWhileWalkingAndHoldStillInTheAir) {
  input_.SetAxis(InputAction::MoveY, 1);
  Run(1);
  EXPECT_GT(sway_->Movement().Magnitude(), 0);
  EXPECT_GT(bob_->CurrentPosition().Magnitude(), 0);
  Tap(InputAction::Jump);
  Run(0.1f);
  ASSERT_FALSE(movement_->Grounded);
  const Vec3 frozenSway = sway_->Movement();
  const Vec3 frozenTarget = bob_->CurrentPosition();
  // 0.4 s after the jump the player is still in the air. The values must match exactly, because
  // they are frozen and not eased towards rest.
  Run(0.3f);
  EXPECT_EQ(sway_->Movement(), frozenSway);
  EXPECT_EQ(bob_->CurrentPosition(), frozenTarget);
}

TEST_F(ViewMotionTest, ALandingDipsTheViewAndTheNoiseStopsAtMasterZero) {
  GameObject* tilt = GameObject::Create("Tilt", &movement_->cameraHolder->transform());
  tilt->AddComponent<DelaySmooth>();
  // Raises the event directly, so the dip is tested without a real fall.
  EventHandler::OnSmallImpactEvent();
  Run(0.1f);
  EXPECT_GT(Quat::Angle(tilt->transform().localRotation, Quat::Identity()), 1);

  GameObject* wobbling = GameObject::Create("Wobble");
  auto* noise = wobbling->AddComponent<PositionNoise>();
  noise->power = {1, 1, 1};
  Run(0.5f);
  EXPECT_GT(Vec3::Distance(wobbling->transform().localPosition, Vec3::Zero()), 0);
  noise->SetMaster(0);
  const Vec3 held = wobbling->transform().localPosition;
  Run(0.5f);
  // Master zero stops the noise where it is; the object does not return to its starting place.
  EXPECT_EQ(wobbling->transform().localPosition, held);
}

}  // namespace
}  // namespace brimhold::testing
