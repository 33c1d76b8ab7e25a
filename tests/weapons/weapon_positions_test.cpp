/*
 * Checks how the hip, run and aim positions set field of view, spread, bobbing and the reported
 * player state, and how they delay a shot. Targets change at once, while the camera and the
 * weapon's rotation ease towards them over the following frames, so the tests read targets
 * directly and wait before reading the eased values. Running is set both on the rig and through
 * the run event, and the tests change the two together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "weapon_fixture.h"

namespace brimhold::testing {
namespace {

using WeaponPositions = WeaponTest;
using Position = Weapon::Position;

// The two flags are what the test applies, and the remaining fields are what the weapon must then
// show.
struct PositionCase {
  std::string name;
  bool running;
  bool aim;
  Position expected;
  float expectedFov;
  float spreadFactor;  // of the hip values
  PlayerState expectedState;
};

TEST_F(WeaponPositions, EachPositionSetsTheFieldOfViewSpreadAndState) {
  // The zoom multiplier scales the aimed view only: 52 * 0.8 = 41.6, while hip and run stay at 55
  // with the same multiplier set.
  const float aimedFov = 52.0f * 0.8f;
  const std::vector<PositionCase> cases = {
      {"hip", false, false, Position::Default, 55.0f, 1.0f, PlayerState::Idle},
      {"run", true, false, Position::Run, 55.0f, 2.0f, PlayerState::Running},
      {"aim", false, true, Position::Aim, aimedFov, 1.0f / 2.5f, PlayerState::Aimed},
      {"run while aimed", true, true, Position::Aim, aimedFov, 1.0f / 2.5f, PlayerState::Aimed},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShotRecordingWeapon* weapon = MakeWeapon();
    weapon->ZoomMultiplier = 0.8f;
    weapon->BaseSpreadMultiplier = 0.5f;
    // Aim comes before the run toggle, so the last case shows that starting to run does not pull
    // an aimed weapon out of aim.
    if (c.aim) weapon->SetTargetPosition(Position::Aim);
    rig_.running = c.running;
    EventHandler::ToggleRun(c.running);
    EXPECT_EQ(weapon->TargetPosition(), c.expected);
    EXPECT_FLOAT_EQ(weapon->CurrentFov(), c.expectedFov);
    // The multiplier of 0.5 applies to the base spread alone. Base values are 0.05 at the hip, 0.1
    // running and 0.02 aimed, while the maximum stays unscaled by it, for example 1.5 * 2 = 3 when
    // running.
    EXPECT_FLOAT_EQ(weapon->CurrentBaseSpread(), 0.1f * 0.5f * c.spreadFactor);
    EXPECT_FLOAT_EQ(weapon->CurrentMaxSpread(), 1.5f * c.spreadFactor);
    EXPECT_FLOAT_EQ(weapon->CurrentSpreadPerShot(), 0.4f * c.spreadFactor);
    EXPECT_EQ(weapon->GetCurrentState(), c.expectedState);
    Wait(3.0);  // the camera eases to the position's field of view
    EXPECT_NEAR(rig_.fieldOfView, c.expectedFov, 0.01f);
    EXPECT_NEAR(Quat::Angle(weapon->transform().localRotation, weapon->TargetLocalRot()), 0, 0.5f);
    Destroy(&weapon->gameObject());
    // The rig is shared by all cases, so running has to be cleared before the next weapon is
    // built.
    rig_.running = false;
    EventHandler::ToggleRun(false);
  }
}

TEST_F(WeaponPositions, APositionOutsideTheEnumerationIsLoggedAndChangesNothing) {
  ShotRecordingWeapon* weapon = MakeWeapon();
  int aimToggles = 0;
  const Registration listening = EventHandler::OnWeaponAimToggle().Add([&](Weapon&, bool) { ++aimToggles; });
  // Capturing starts after the weapon is built, so the single error counted below comes from
  // SetPosition.
  LogCapture log;
  weapon->SetPosition(static_cast<Position>(7));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(aimToggles, 0);
  EXPECT_FLOAT_EQ(weapon->CurrentFov(), 55.0f);
}

TEST_F(WeaponPositions, AimingLowersTheBobAndLeavingAimRestoresIt) {
  ShotRecordingWeapon* weapon = MakeWeapon();
  weapon->SetTargetPosition(Position::Aim);
  // No frame runs between the call and this check: bobbing switches at once and is not eased.
  EXPECT_FLOAT_EQ(rig_.idleBobbingAmount, 0.0001f);
  EXPECT_FLOAT_EQ(rig_.bobbingAmount, 0.001f);
  weapon->SetTargetPosition(Position::Default);
  EXPECT_FLOAT_EQ(rig_.idleBobbingAmount, 0.1f);
  EXPECT_FLOAT_EQ(rig_.bobbingAmount, 0.1f);
}

TEST_F(WeaponPositions, TheFirstShotFromASprintWaitsUntilTheWeaponIsInPosition) {
  ShotRecordingWeapon* weapon = MakeWeapon();
  // Turns the run pose away from the hip, so the weapon has a rotation to cover before it may
  // fire.
  weapon->RunRotation = {0, -40, 0};
  rig_.running = true;
  EventHandler::ToggleRun(true);
  Wait(3.0);
  ASSERT_EQ(weapon->TargetPosition(), Position::Run);
  weapon->QueueShots(1, 0);
  EXPECT_EQ(weapon->TargetPosition(), Position::Default);  // leaves the run pose at once
  // One frame is all a shot from the hip needs, so an empty list here means the shot is being held
  // back.
  Frames(1);
  EXPECT_TRUE(weapon->shotTimes.empty());
  Wait(2.0);
  ASSERT_EQ(weapon->shotTimes.size(), 1u);
  EXPECT_TRUE(weapon->InCorrectPosition());
  // Still running: the weapon goes back to the run pose after the shot.
  Wait(0.5);
  EXPECT_EQ(weapon->TargetPosition(), Position::Run);
}

TEST_F(WeaponPositions, SpreadGrowsByTheShotAndRecoversToTheBase) {
  ShotRecordingWeapon* weapon = MakeWeapon();
  weapon->SetCurrentSpread(5.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(weapon->CurrentSpread(), 1.5f);  // clamped to the largest spread
  Wait(1.0);
  EXPECT_NEAR(weapon->CurrentSpread(), 0.1f, 0.011f);
  // Each axis is drawn on its own within plus or minus the current spread, and the result is kept
  // as LastSpread.
  const Vec2 spread = weapon->CreateSpread();
  EXPECT_LE(std::fabs(spread.x), weapon->CurrentSpread());
  EXPECT_LE(std::fabs(spread.y), weapon->CurrentSpread());
  EXPECT_EQ(weapon->LastSpread().x, spread.x);
}

TEST_F(WeaponPositions, DisablingTheWeaponReturnsToTheHipAndStopsEverything) {
  ShotRecordingWeapon* weapon = MakeWeapon();
  weapon->SetTargetPosition(Position::Aim);
  weapon->gameObject().SetActive(false);
  EXPECT_EQ(weapon->TargetPosition(), Position::Default);
  EXPECT_FALSE(weapon->Aimed());
  EXPECT_FALSE(weapon->IsFiringAllowed());
  // The weapon has to drop its run listener when disabled, or a holstered weapon would still react
  // to run toggles.
  EXPECT_TRUE(EventHandler::OnRunToggle().Empty());
}

}  // namespace
}  // namespace brimhold::testing
