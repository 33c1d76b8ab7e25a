/*
 * Puts weapons through draw, hide, reload and fire in simulated frames and reads back what the
 * animation controller shows. The checks look at layer 0 for the state name and its normalized
 * time, and at the speed parameters. Most speeds follow one rule: clip length divided by the time
 * the action may take, so the clip ends together with the game's own timer. Clip data has to be
 * installed before a weapon is built, because the draw starts as soon as the weapon wakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/animation_library.h"
#include "content/animation_data_file.h"
#include "weapon_fixture.h"
#include "weapons/grenade_animation.h"
#include "weapons/shell_script.h"
#include "weapons/single_reload_animation.h"

namespace brimhold::testing {
namespace {

using Type = WeaponAnimationBase::AnimationType;

// Weapons whose drivers play the authored first-person clips.
class WeaponAnimationTest : public WeaponTest {
protected:
  WeaponAnimationTest() {
    AnimationLibrary::InstallCurrent(*LoadAnimationData(BRIMHOLD_SOURCE_DIR "/data/animation.json"));
  }

  // Setting withAnimation to false keeps BuildWeapon from adding its GunAnimation as well. The
  // author hook runs while the weapon object is still inactive, so the driver is in place when the
  // weapon wakes. Any author hook already in the passed spec is replaced.
  template <class Driver> static WeaponSpec WithDriver(WeaponSpec spec = {}) {
    spec.withAnimation = false;
    spec.author = [](Weapon& weapon) { GameObject::Create("animation", &weapon.transform())->AddComponent<Driver>(); };
    return spec;
  }
  static WeaponAnimationBase& Driver(Weapon& weapon) { return *weapon.Animation(); }
  static const AnimationLayer& Actions(Weapon& weapon) { return Driver(weapon).Controller().layers[0]; }
  static float Parameter(Weapon& weapon, std::string_view name) {
    return Driver(weapon).Controller().parameters.GetFloat(name);
  }
  // The action states in the order they began, frame by frame for `seconds`.
  std::vector<std::string> StatesOver(Weapon& weapon, double seconds) {
    std::vector<std::string> seen;
    float lastTime = 0;
    // Adding 0.5 rounds to the nearest whole frame, so a quotient just under an integer does not
    // lose one.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
      Frames(1);
      const AnimationLayer& actions = Actions(weapon);
      // A state that starts over keeps its name, so the only sign of a replay is that its
      // normalized time has dropped since the last frame. Without this, three inserts in a row
      // would be listed as one.
      const bool restarted =
          !seen.empty() && seen.back() == actions.CurrentState() && actions.NormalizedTime() < lastTime;
      if (seen.empty() || seen.back() != actions.CurrentState() || restarted) seen.emplace_back(actions.CurrentState());
      lastTime = actions.NormalizedTime();
    }
    return seen;
  }
};

TEST_F(WeaponAnimationTest, TheDrawLastsHalfTheSwitchTime) {
  for (const float switchTime : {1.0f, 2.0f}) {
    // Set before BuildWeapon because the draw is already playing when that call returns.
    rig_.switchTime = switchTime;
    ShotRecordingWeapon* weapon = BuildWeapon();
    EXPECT_EQ(Actions(*weapon).CurrentState(), "Draw");
    const float drawClip = Driver(*weapon).GetTime(Type::Draw);
    EXPECT_FLOAT_EQ(drawClip, 0.8f);
    EXPECT_FLOAT_EQ(Parameter(*weapon, "SwitchSpeed"), drawClip / (switchTime * 0.5f));  // 1.6 at 1 s
    // At a switch time of 1 s this waits 23 frames, and the two frames below make 25, which is the
    // full 0.5 s.
    Wait(switchTime * 0.5 - 2 * kFrame);
    EXPECT_LT(Actions(*weapon).NormalizedTime(), 1);
    Wait(2 * kFrame);
    EXPECT_NEAR(Actions(*weapon).NormalizedTime(), 1, 1e-4);
    Driver(*weapon).HideWeapon();
    EXPECT_EQ(Actions(*weapon).CurrentState(), "Hide");  // the draw's length times it too
    EXPECT_FLOAT_EQ(Parameter(*weapon, "SwitchSpeed"), drawClip / (switchTime * 0.5f));
    Destroy(&weapon->gameObject());
    Frames(1);
  }
}

TEST_F(WeaponAnimationTest, AMissingClipIsTimedAsOneSecond) {
  // Replaces the clips installed by the fixture's constructor, so no lookup finds one. With the
  // one second fallback and a draw of 0.5 s, the switch speed is 1 / 0.5 = 2.
  AnimationLibrary::InstallCurrent({});
  ShotRecordingWeapon* weapon = BuildWeapon();
  EXPECT_FLOAT_EQ(Driver(*weapon).GetTime(Type::Draw), 1);
  EXPECT_FLOAT_EQ(Driver(*weapon).GetTime(Type::InsertReload), 1);
  EXPECT_FLOAT_EQ(Parameter(*weapon, "SwitchSpeed"), 2);
}

TEST_F(WeaponAnimationTest, TheReloadEndsWithTheWeaponsOwnReload) {
  WeaponSpec spec;
  spec.reloadTime = 2.5f;
  ShotRecordingWeapon* weapon = MakeWeapon(spec);
  // Three rounds leave the magazine short, so there is something to reload. At 0.1 s apart they
  // are gone after about 0.22 s, well within the 20 frames.
  weapon->QueueShots(3, 0);
  Frames(20);
  weapon->ReloadWeapon();
  ASSERT_TRUE(weapon->Reloading());
  EXPECT_EQ(Actions(*weapon).CurrentState(), "Reload");
  EXPECT_FLOAT_EQ(Parameter(*weapon, "ReloadSpeed"), Driver(*weapon).GetTime(Type::Reload) / 2.5f);
  int frames = 0;
  // The limit of 500 frames, or 10 s, makes a reload that never ends fail the checks below instead
  // of hanging the test.
  while (weapon->Reloading() && frames < 500) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 2.5, kFrame + 1e-6);
  EXPECT_NEAR(Actions(*weapon).NormalizedTime(), 1, 0.02);
}

TEST_F(WeaponAnimationTest, AShellByShellReloadPlaysEachRoundAndFiringStopsIt) {
  WeaponSpec spec = WithDriver<SingleReloadAnimation>();
  spec.singleReload = true;
  // Single reload together with magazines is refused and leaves the weapon disabled, so magazines
  // must be off here.
  spec.usesClips = false;
  spec.bulletsPerClip = 6;
  spec.reloadTime = 1;  // start and finish 0.5 s each
  spec.singleReloadInsertTime = 0.4f;
  ShotRecordingWeapon* weapon = MakeWeapon(spec);
  weapon->QueueShots(3, 0);
  Frames(40);
  weapon->ReloadWeapon();
  ASSERT_TRUE(weapon->Reloading());
  // The window is 0.5 s to start, 0.4 s for each of the three missing rounds, then 0.6 s that
  // covers the 0.5 s finish with a little to spare.
  const std::vector<std::string> played = StatesOver(*weapon, 0.5 + 3 * 0.4 + 0.6);
  EXPECT_EQ(played,
            (std::vector<std::string>{"StartReload", "InsertReload", "InsertReload", "InsertReload", "FinishReload"}));
  EXPECT_FLOAT_EQ(Parameter(*weapon, "StartReloadSpeed"), Driver(*weapon).GetTime(Type::StartReload) / 0.5f);
  EXPECT_FLOAT_EQ(Parameter(*weapon, "InsertReloadSpeed"), Driver(*weapon).GetTime(Type::InsertReload) / 0.4f);

  weapon->QueueShots(2, 0);
  Frames(20);
  weapon->ReloadWeapon();
  // 30 frames are 0.6 s: past the 0.5 s start and inside the first insert, which runs until 0.9 s.
  Frames(30);  // into the inserts
  Driver(*weapon).FireWeapon();
  // Two seconds would be long enough for the remaining insert and the finish to show up, so a lone
  // Fire proves that the pending steps were cancelled.
  EXPECT_EQ(StatesOver(*weapon, 2), (std::vector<std::string>{"Fire"}));
}

TEST_F(WeaponAnimationTest, AutomaticFireHoldsTheKickUntilTheSequenceEnds) {
  ShotRecordingWeapon* weapon = MakeWeapon();
  // The cast holds because the default spec attaches a GunAnimation.
  auto& driver = static_cast<GunAnimation&>(Driver(*weapon));
  weapon->QueueShots(-1, 0);
  Frames(3);
  ASSERT_EQ(Actions(*weapon).CurrentState(), "Fire");
  EXPECT_TRUE(driver.Splitted());
  const float held = Actions(*weapon).NormalizedTime();
  EXPECT_GE(held, driver.FireSplitTime);
  // These 0.2 s contain two more shots at the 0.1 s interval, so an unchanged normalized time
  // shows that the kick stays frozen through them.
  Frames(10);
  EXPECT_FLOAT_EQ(Actions(*weapon).NormalizedTime(), held);  // further shots do not restart it
  EXPECT_FLOAT_EQ(Parameter(*weapon, "FireSpeed"), 0);
  weapon->QueueShots(0, 0);
  Frames(30);
  EXPECT_FALSE(driver.Splitted());
  EXPECT_FLOAT_EQ(Parameter(*weapon, "FireSpeed"), driver.FireSpeed);
  EXPECT_NEAR(Actions(*weapon).NormalizedTime(), 1, 1e-4);  // the animation finished
}

TEST_F(WeaponAnimationTest, AGrenadeReloadHidesTheHandPausesAndDrawsAgain) {
  WeaponSpec spec = WithDriver<GrenadeAnimation>();
  ShotRecordingWeapon* weapon = MakeWeapon(spec);
  auto& driver = static_cast<GrenadeAnimation&>(Driver(*weapon));
  driver.hideAfterFire = true;
  // The driver is called directly, without the weapon's own reload. The 2.7 s divide into 1 s to
  // hide, 0.7 s with an empty hand and 1 s to draw, so the draw starts at 1.7 s. The checks fall
  // on either side of that, at 1.6 s and 1.72 s.
  driver.Reload(2.7f, 0, 1);
  EXPECT_FLOAT_EQ(Parameter(*weapon, "SwitchSpeed"), driver.GetTime(Type::Draw));
  EXPECT_EQ(Actions(*weapon).CurrentState(), "Hide");
  Wait(1.0);
  EXPECT_NEAR(Actions(*weapon).NormalizedTime(), 1, 1e-4);  // down after 1 s
  Wait(0.6);
  EXPECT_EQ(Actions(*weapon).CurrentState(), "Hide");  // empty for the pause
  Wait(0.12);
  EXPECT_EQ(Actions(*weapon).CurrentState(), "Draw");
  driver.PreFireWeapon(0.25f);
  EXPECT_FLOAT_EQ(Parameter(*weapon, "PreFireSpeed"), driver.GetTime(Type::PreFire) / 0.25f);
}

TEST_F(WeaponAnimationTest, AShellCasingGoesBackHalfASecondAfterItAppears) {
  GameObject* shell = GameObject::Create("shell");
  shell->AddComponent<ShellScript>();
  Wait(ShellScript::Lifetime - kFrame);
  EXPECT_TRUE(shell->activeSelf());
  Frames(2);
  EXPECT_FALSE(shell->activeSelf());
  shell->SetActive(true);  // used again: its half second starts again, an early return cancels it
  Frames(5);
  // If the first timer survived this, it would end 0.5 s after the earlier activation. The last
  // check comes 5 + 24 frames, or 0.58 s, after that activation, so it fails unless the timer was
  // cancelled.
  shell->SetActive(false);
  shell->SetActive(true);
  Wait(ShellScript::Lifetime - kFrame);
  EXPECT_TRUE(shell->activeSelf());
}

}  // namespace
}  // namespace brimhold::testing
