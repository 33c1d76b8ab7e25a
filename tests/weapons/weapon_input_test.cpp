/*
 * Drives a weapon through whichever button source is installed as current. ButtonWeapon polls that
 * source every frame and turns presses into shots, aim changes and reloads, while the tests script
 * the buttons and check the effects.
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
  void Update() override {
    Weapon::Update();
    IWeaponInput& input = IWeaponInput::Current();
    if (input.GetButtonDown(IWeaponInput::Fire)) QueueShots(1, 0);
    if (input.GetButtonDown(IWeaponInput::Aim)) SetTargetPosition(Aimed() ? Position::Default : Position::Aim);
    if (input.GetButtonUp(IWeaponInput::ReloadButton)) ReloadWeapon();
  }
};

using WeaponButtons = WeaponTest;

TEST_F(WeaponButtons, NothingIsPressedUntilAnInputIsInstalled) {
  IWeaponInput& none = IWeaponInput::Current();
  EXPECT_FALSE(none.GetButtonDown(IWeaponInput::Fire));
  EXPECT_FALSE(none.GetButton(IWeaponInput::FireMode));
  EXPECT_FALSE(none.GetButtonUp(IWeaponInput::ReloadButton));
}

TEST_F(WeaponButtons, FireAimAndReloadArriveByName) {
  ScriptedWeaponInput input;
  IWeaponInput::InstallCurrent(&input);
  auto* weapon = MakeWeapon<ButtonWeapon>();

  // Both presses land in one frame: the aim toggles at once, but the queued shot is only expected
  // after another frame. Clearing between the frames keeps the second one from toggling the aim
  // back.
  input.down = {"Fire1", "Fire2"};
  Frames(1);
  input.Clear();
  EXPECT_TRUE(weapon->Aimed());
  Frames(1);
  EXPECT_EQ(weapon->shotTimes.size(), 1u);
  input.up = {"Reload"};
  Frames(1);
  EXPECT_TRUE(weapon->Reloading());
  // The scripted input is a local, so it is uninstalled before it goes out of scope.
  IWeaponInput::InstallCurrent(nullptr);
}

}  // namespace
}  // namespace brimhold::testing
