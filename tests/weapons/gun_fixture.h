/*
 * Sets up guns whose buttons, camera recoil node and authored data are controlled by the test. The
 * fixture installs its rig and input as the current ones before a weapon is made; a test then
 * builds a spec, makes the weapon and steps frames through button presses.
 */
#pragma once

#include "scripted_weapon_input.h"
#include "shooting_range.h"
#include "weapon_fixture.h"
#include "weapons/gun.h"
#include "weapons/knife.h"
#include "weapons/shotgun.h"

namespace brimhold::testing {

// A standalone rig with a camera recoil node.
class RecoilRig : public StandaloneWeaponRig {
public:
  Transform* CameraRecoilNode() override { return node ? &node->transform() : nullptr; }
  Handle<GameObject> node;
};

// Guns on the range, their buttons pressed by the test.
class GunTest : public WeaponTest {
protected:
  GunTest() {
    RegisterProjectileTemplates();
    recoilRig.node = GameObject::Create("CameraRecoil");
    IWeaponRig::InstallCurrent(&recoilRig);
    IWeaponInput::InstallCurrent(&input);
  }
  ~GunTest() override { IWeaponInput::InstallCurrent(nullptr); }

  // Presses a button for one frame.
  void Press(const char* button) {
    // The down edge lasts one frame, but the button stays held after Clear until Release erases
    // it.
    input.down = {button};
    input.held.insert(button);
    Frames(1);
    input.Clear();
  }
  void Release(const char* button) {
    input.held.erase(button);
    input.up = {button};
    Frames(1);
    input.Clear();
  }

  static WeaponSpec GunSpec(FireType mode, int rounds = 30, std::function<void(Weapon&)> more = {}) {
    WeaponSpec spec;
    spec.bulletsPerClip = rounds;
    spec.chamberRound = false;
    // The mode and the extra step are captured by value, because this function runs after GunSpec
    // has returned.
    spec.author = [mode, more](Weapon& weapon) {
      GunData gun;
      gun.fireMode = mode;
      weapon.Authored.gun = gun;
      weapon.Authored.damage = 30;
      // Runs last, so it can change the gun data and defaults set above.
      if (more) more(weapon);
    };
    return spec;
  }

  RecoilRig recoilRig;
  ScriptedWeaponInput input;
};

}  // namespace brimhold::testing
