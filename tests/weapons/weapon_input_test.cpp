/*
 * Drives a weapon from scripted button presses, through the same input interface that a gun polls
 * in its update. The installed input is a global pointer to a local object, so the test that
 * installs it must also remove it before returning.
 */
#include "weapons/weapon_input.h"

#include <gtest/gtest.h>

#include "scripted_weapon_input.h"
#include "weapon_fixture.h"

namespace brimhold::testing {
namespace {

// Reads the buttons the way a semi-automatic gun does.
class ButtonWeapon : public ShotRecordingWeapon {
protected:
  // The base update runs before the buttons are read, so a shot queued here leaves in the next
  // frame. That is why the test below runs a second frame before it counts shots.
  void Update() override {
    Weapon::Update();
    IWeaponInput& input = IWeaponInput::Current();
    if (input.GetButtonDown(InputAction::Fire)) QueueShots(1, 0);
    if (input.GetButtonDown(InputAction::Aim)) SetTargetPosition(Aimed() ? Position::Default : Position::Aim);
    if (input.GetButtonUp(InputAction::Reload)) ReloadWeapon();
  }
};

using WeaponButtons = WeaponTest;

TEST_F(WeaponButtons, NothingIsPressedUntilAnInputIsInstalled) {
  IWeaponInput& none = IWeaponInput::Current();
  EXPECT_FALSE(none.GetButtonDown(InputAction::Fire));
  EXPECT_FALSE(none.GetButton(InputAction::FireMode));
  EXPECT_FALSE(none.GetButtonUp(InputAction::Reload));
}

TEST_F(WeaponButtons, FireAimAndReloadArriveByName) {
  ScriptedWeaponInput input;
  IWeaponInput::InstallCurrent(&input);
  auto* weapon = MakeWeapon<ButtonWeapon>();

  input.down = {InputAction::Fire, InputAction::Aim};
  Frames(1);
  input.Clear();
  EXPECT_TRUE(weapon->Aimed());
  Frames(1);
  EXPECT_EQ(weapon->shotTimes.size(), 1u);
  input.up = {InputAction::Reload};
  Frames(1);
  EXPECT_TRUE(weapon->Reloading());
  IWeaponInput::InstallCurrent(nullptr);
}

}  // namespace
}  // namespace brimhold::testing
