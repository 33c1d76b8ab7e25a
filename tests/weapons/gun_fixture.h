/*
 * Extends the weapon fixture with a camera recoil node and scripted buttons, and builds specs for
 * guns of a chosen fire mode.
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
  // Null until a test fixture has set the node, and again once the node is destroyed.
  Transform* CameraRecoilNode() override { return node ? &node->transform() : nullptr; }
  Handle<GameObject> node;
};

// Guns on the range, their buttons pressed by the test.
class GunTest : public WeaponTest {
protected:
  GunTest() {
    RegisterProjectileTemplates();
    recoilRig_.node = GameObject::Create("CameraRecoil");
    IWeaponRig::InstallCurrent(&recoilRig_);
    IWeaponInput::InstallCurrent(&input_);
  }
  ~GunTest() override { IWeaponInput::InstallCurrent(nullptr); }

  // Presses a button for one frame.
  void Press(InputAction button) {
    input_.down = {button};
    input_.held.insert(button);
    Frames(1);
    // Clears the down and up sets only. The button stays held until Release, which lets a test
    // press Aim and then Fire while aiming.
    input_.Clear();
  }
  void Release(InputAction button) {
    input_.held.erase(button);
    input_.up = {button};
    Frames(1);
    input_.Clear();
  }

  static WeaponSpec GunSpec(FireType mode, int rounds = 30, std::function<void(Weapon&)> more = {}) {
    WeaponSpec spec;
    spec.bulletsPerClip = rounds;
    spec.chamberRound = false;
    // Captured by value because the function runs after GunSpec has returned. `more` comes last,
    // so it can change the gun data and the damage set here.
    spec.author = [mode, more](Weapon& weapon) {
      GunData gun;
      gun.fireMode = mode;
      weapon.Authored.gun = gun;
      weapon.Authored.damage = 30;
      if (more) more(weapon);
    };
    return spec;
  }

  RecoilRig recoilRig_;
  ScriptedWeaponInput input_;
};

}  // namespace brimhold::testing
