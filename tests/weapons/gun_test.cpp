/*
 * Fires guns, shotguns and knives on the range and checks the shots reported to the player, the
 * hits on the targets and the state of the weapon. Tests press buttons through the fixture, and
 * the weapons react only when frames are stepped. Tables of rows build a new weapon for each row
 * and destroy it at the end, so that one weapon at a time answers the buttons. Expected values
 * come from the authored data or from a default-constructed GunData or ShotgunData, and so follow
 * those defaults when they change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gun_fixture.h"
#include "platform/engine/object_registry.h"
#include "weapons/shell_script.h"

namespace brimhold::testing {
namespace {

// Notes the spread each draw is made with, and how much each shot grew the spread by against
// the spread per shot of the position it was fired from.
template <class G> class SpreadNoting : public G {
public:
  struct Growth {
    float grown, perShot;
  };
  Vec2 CreateSpread() override {
    // Read before the base draws, so the value noted is the one this draw uses.
    drawn.push_back(this->CurrentSpread());
    return G::CreateSpread();
  }
  void OnShotFire(Vec2 spread) override {
    // Taken before the base call, since that call is what grows the spread.
    const float before = this->CurrentSpread();
    G::OnShotFire(spread);
    growth.push_back({this->CurrentSpread() - before, this->CurrentSpreadPerShot()});
  }
  std::vector<float> drawn;
  std::vector<Growth> growth;
};

TEST_F(GunTest, AShotMakesABulletThatDeliversTheGunsDamage) {
  RecordingBodyPart* part = Target(20);
  auto* gun = MakeWeapon<Gun>(GunSpec(FireType::Semi));
  gun->DamageMultiplier = 1.5f;
  Press(InputAction::Fire);
  Frames(3);
  ASSERT_EQ(part->hits.size(), 1u);
  // The damage falls by 0.0001 times the distance squared. At 20 m that is 0.04, so 45 becomes
  // 44.96.
  EXPECT_NEAR(part->hits[0].damage, 30 * 1.5f - 0.0001f * 400, 1e-3f);
  ASSERT_EQ(player_.shots.size(), 1u);
  EXPECT_NEAR(player_.shots[0].projectileLife, 20.0f / gun->ProjectileSpeed(), 1e-4f);
  EXPECT_EQ(gun->AmmoLeft(), 29);
}

TEST_F(GunTest, FireModesQueueByTheirRules) {
  const struct {
    FireType mode;
    // The loaded rounds of the loadout, with a reserve of 0. A burst of three therefore ends after
    // two shots when only two rounds are there.
    int rounds;
    int expectedShots;
  } rows[] = {{FireType::Semi, 30, 1}, {FireType::Burst, 30, 3}, {FireType::Burst, 2, 2}};
  for (const auto& row : rows) {
    player_.shots.clear();
    auto* gun = MakeWeapon<Gun>(GunSpec(row.mode), {1, -1, row.rounds, 0, {}});
    Press(InputAction::Fire);
    Release(InputAction::Fire);
    Wait(1);
    EXPECT_EQ(static_cast<int>(player_.shots.size()), row.expectedShots) << ToString(row.mode) << " " << row.rounds;
    Destroy(&gun->gameObject());
    // Gives the destroyed gun a frame to go before the next row presses Fire.
    Frames(1);
  }
}

TEST_F(GunTest, AnAutomaticGunFiresWhileHeldAndAtLeastOncePerPress) {
  auto* gun = MakeWeapon<Gun>(GunSpec(FireType::Auto));
  // Set by hand instead of through Press, which would leave the button held. The gun sees the
  // press for one frame and must still fire once.
  input_.down = {InputAction::Fire};
  Frames(1);
  input_.Clear();  // released before the shot could leave
  Wait(0.5);
  EXPECT_EQ(player_.shots.size(), 1u);
  player_.shots.clear();
  input_.down = {InputAction::Fire};
  input_.held = {InputAction::Fire};
  Frames(1);
  // Only the press is cleared. Fire stays in the held set, and the gun goes on firing through the
  // wait.
  input_.Clear();
  Wait(0.5);
  EXPECT_GE(player_.shots.size(), 4u);
  input_.held.clear();
  // Time for a shot already under way at the release to leave. After it the count must stand
  // still.
  Wait(0.3);
  const std::size_t fired = player_.shots.size();
  Wait(0.3);
  EXPECT_EQ(player_.shots.size(), fired);
  EXPECT_FALSE(gun->Firing());
}

TEST_F(GunTest, TheFireModeButtonCyclesUpToTheAuthoredMode) {
  const struct {
    FireType authored;
    // Modes expected after each release of the button, starting from the authored mode. An Auto
    // gun wraps to Semi first, and a Semi gun has nothing else to go to.
    std::vector<FireType> cycle;
  } rows[] = {{FireType::Auto, {FireType::Semi, FireType::Burst, FireType::Auto}},
              {FireType::Burst, {FireType::Semi, FireType::Burst}},
              {FireType::Semi, {FireType::Semi, FireType::Semi}}};
  for (const auto& row : rows) {
    auto* gun = MakeWeapon<Gun>(GunSpec(row.authored));
    for (FireType next : row.cycle) {
      Release(InputAction::FireMode);
      EXPECT_EQ(gun->GunType(), next) << ToString(row.authored);
    }
    Destroy(&gun->gameObject());
    Frames(1);
  }
}

TEST_F(GunTest, TheVerticalBumpShrinksWithEveryShotOfASequence) {
  auto* gun = MakeWeapon<Gun>(GunSpec(FireType::Auto));
  input_.down = {InputAction::Fire};
  input_.held = {InputAction::Fire};
  std::vector<float> bumps;
  while (bumps.size() < 4) {
    Frames(1);
    input_.down.clear();
    // The bump is read in the frame its shot is counted, as the next shot replaces it with a
    // smaller one. The first is 0.15 and the fourth half of that, 0.075.
    if (gun->FiredShots() > static_cast<int>(bumps.size())) bumps.push_back(gun->VerticalBump());
  }
  EXPECT_NEAR(bumps[0], 0.15f, 1e-5f);
  EXPECT_NEAR(bumps[3], bumps[0] / 2, 1e-5f);
}

TEST_F(GunTest, RecoilKicksTheCameraAndModelAndRecoversWhenFiringEnds) {
  auto* gun = MakeWeapon<Gun>(GunSpec(FireType::Semi));
  Transform& camera = recoilRig_.node->transform();
  Press(InputAction::Fire);
  Frames(1);
  // Euler angles may be given between 0 and 360, where a small upward tilt reads as, say, 358.
  // DeltaAngle turns that into -2, so the sign can be tested.
  EXPECT_LT(DeltaAngle(0, camera.localEulerAngles().x), 0) << "the view tilts up";
  EXPECT_NEAR(gun->ShotRecoil().z, -GunData{}.recoilPerShot, 1e-6f);
  // Long enough for the camera and the model offsets to return to rest. Fire is still held, but a
  // Semi gun does not fire again for it.
  Wait(3);
  EXPECT_LT(Quat::Angle(camera.localRotation, Quat::Identity()), 0.01f);
  EXPECT_LT(camera.localPosition.Magnitude(), 1e-4f);
  EXPECT_LT(gun->TargetPosOffset.Magnitude(), 1e-4f);
  EXPECT_LT(Quat::Angle(gun->TargetRotOffset, Quat::Identity()), 0.01f);
}

TEST_F(GunTest, AimedTheBackwardKickIsThreeTenthsAndTheModelNeedNotTurn) {
  auto* gun = MakeWeapon<Gun>(
      GunSpec(FireType::Semi, 30, [](Weapon& weapon) { weapon.Authored.gun->aimFireRotation = false; }));
  // Aim stays held after this, so the gun is still aimed when Fire is pressed.
  Press(InputAction::Aim);
  ASSERT_TRUE(gun->Aimed());
  Press(InputAction::Fire);
  Frames(1);
  EXPECT_NEAR(gun->ShotRecoil().z, -0.3f * GunData{}.recoilPerShot, 1e-6f);
  // The sideways kick may go either way, so its size is checked: between 0.3 and 0.5 of the
  // amplitude, with a small margin for rounding.
  EXPECT_LE(std::fabs(gun->ShotRecoil().x), 0.5f * GunData{}.recoilAmplitude + 1e-7f);
  EXPECT_GE(std::fabs(gun->ShotRecoil().x), 0.3f * GunData{}.recoilAmplitude - 1e-7f);
  EXPECT_EQ(gun->RecoilRot(), Quat::Identity());
}

TEST_F(GunTest, NoFireIntervalEndsTheRecoilCurvesAtOnce) {
  auto* gun = MakeWeapon<Gun>(GunSpec(FireType::Semi));
  // Makes the fire interval zero. A curve that divided by it would give an infinite or undefined
  // offset, so the key frame must go straight to its end, 1.
  gun->FireRateMultiplier = 0;
  Press(InputAction::Fire);
  Frames(1);
  EXPECT_EQ(gun->FireKeyFrame(), 1);
  EXPECT_TRUE(std::isfinite(gun->TargetPosOffset.x));
}

TEST_F(GunTest, AShotgunShotIsPelletsOfGrowingSpread) {
  // A wall 40 m wide at 5 m, so that even pellets drawn at the widest spread land on it.
  RecordingBodyPart* wall = Target(5, 40);
  WeaponSpec spec = GunSpec(FireType::Semi, 8, [](Weapon& weapon) {
    ShotgunData shotgun;
    shotgun.shotsPerShell = 4;
    weapon.Authored.shotgun = shotgun;
    weapon.Authored.spread.hipBaseSpread = 0.1f;
    weapon.Authored.spread.hipSpreadPerShot = 0.4f;
    weapon.Authored.spread.hipMaxSpread = 1.0f;
  });
  auto* shotgun = MakeWeapon<SpreadNoting<Shotgun>>(spec);
  Press(InputAction::Fire);
  Frames(3);
  EXPECT_EQ(wall->hits.size(), 4u);
  // Each pellet's spread grows from the base by the spread per shot and stops at the maximum.
  ASSERT_GE(shotgun->drawn.size(), 4u);
  // Only the last four draws belong to the pellets of this shot, since the list may hold earlier
  // ones. The steps are 0.1, 0.5 and 0.9, and the next would be 1.3 but stops at 1.0.
  const std::vector<float> pellets(shotgun->drawn.end() - 4, shotgun->drawn.end());
  const std::vector<float> expected{0.1f, 0.5f, 0.9f, 1.0f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pellets[i], expected[i], 1e-5f) << "pellet " << i;
  ASSERT_EQ(player_.shots.size(), 1u);
  // The reported life is the fixed pellet life of the shotgun data, not the flight time to the
  // wall as for a gun.
  EXPECT_EQ(player_.shots[0].projectileLife, ShotgunData{}.shotgunBulletLife);
  EXPECT_EQ(shotgun->AmmoLeft(), 7) << "one shell";
  // The pellets grew the spread to the hip maximum, where it is held while the shot lasts.
  EXPECT_NEAR(shotgun->CurrentSpread(), 1.0f, 1e-5f);
}

TEST_F(GunTest, AnAimedShotGrowsTheSpreadByHalfTheSpreadPerShot) {
  WeaponSpec spec = GunSpec(FireType::Semi, 30, [](Weapon& weapon) {
    weapon.Authored.spread.hipSpreadPerShot = 0.4f;
    // Far above what two shots can add, so the maximum never cuts the growth being measured.
    weapon.Authored.spread.hipMaxSpread = 10;
  });
  auto* gun = MakeWeapon<SpreadNoting<Gun>>(spec);
  Press(InputAction::Fire);
  Wait(0.5);
  Press(InputAction::Aim);
  ASSERT_TRUE(gun->Aimed());
  Wait(0.5);
  Press(InputAction::Fire);
  Frames(2);
  ASSERT_EQ(gun->growth.size(), 2u);
  EXPECT_NEAR(gun->growth[0].grown, gun->growth[0].perShot, 1e-6f);  // from the hip: the whole
  // Without this a spread per shot of zero would satisfy the next check, as half of zero is zero.
  EXPECT_GT(gun->growth[1].perShot, 0);
  EXPECT_NEAR(gun->growth[1].grown, gun->growth[1].perShot / 2, 1e-6f);
}

TEST_F(GunTest, ReloadCuesPlayFasterWithAFasterReloadOnlyWhenTheyScale) {
  auto* gun = MakeWeapon<Gun>(GunSpec(FireType::Semi));
  gun->reloadComponents = {{0.1f, -1, "magazine-out", true}, {0.5f, -1, "magazine-in", false}};
  gun->ReloadTimeMultiplier = 0.5f;
  // Uses up a round first, so that the magazine is no longer full when the reload is asked for.
  Press(InputAction::Fire);
  Wait(0.2);
  gun->ReloadWeapon();
  // Steps up to 200 frames until the rig's latest clip is the one asked for, and returns -1 if it
  // never comes. Time passes in each call, so the cues must be asked for in the order they play.
  auto pitchOf = [&](const std::string& clip) {
    for (int frame = 0; frame < 200 && recoilRig_.clip != clip; ++frame) Frames(1);
    return recoilRig_.clip == clip ? recoilRig_.clipPitch : -1.0f;
  };
  // Half the reload time means twice the pitch, 1 / 0.5 = 2. The second cue does not scale and
  // stays at 1.
  EXPECT_FLOAT_EQ(pitchOf("magazine-out"), 2);
  EXPECT_FLOAT_EQ(pitchOf("magazine-in"), 1);
}

TEST_F(GunTest, EachShotThrowsOutACasingThatGoesBackHalfASecondLater) {
  auto* gun = MakeWeapon<Gun>(GunSpec(FireType::Semi));
  Press(InputAction::Fire);
  Frames(1);
  const std::vector<ShellScript*> shells = FindObjectsOfType<ShellScript>();
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(player_.shots.size(), 1u);
  const Vec3 flown = shells[0]->transform().position() - gun->transform().position();
  // A positive dot product with the gun's right means the casing has moved to that side, whichever
  // way the gun faces.
  EXPECT_GT(Vec3::Dot(flown, gun->transform().right()), 0);  // out to the right
  Wait(ShellScript::Lifetime);
  EXPECT_TRUE(FindObjectsOfType<ShellScript>().empty());
}

TEST_F(GunTest, AKnifeReachesOnlyWithinItsRangeAndUsesNoRounds) {
  const struct {
    float distance;
    bool reached;
  } rows[] = {{1.5f, true}, {2.4f, true}, {3.0f, false}};
  for (const auto& row : rows) {
    RecordingBodyPart* part = Target(row.distance);
    WeaponSpec spec;
    spec.type = WeaponType::Knife;
    spec.fireRate = 0.4f;
    spec.author = [](Weapon& weapon) {
      weapon.Authored.maxRange = 2.5f;
      weapon.Authored.damage = 50;
    };
    player_.shots.clear();
    auto* knife = MakeWeapon<Knife>(spec);
    Press(InputAction::Fire);
    // The swing lands half a fire interval after the press, then flies at 25 m/s.
    Wait(0.2 + row.distance / Knife::ProbeSpeed - 0.05);
    EXPECT_TRUE(part->hits.empty());
    Wait(0.1);
    EXPECT_EQ(part->hits.size(), row.reached ? 1u : 0u) << row.distance;
    ASSERT_EQ(player_.shots.size(), 1u);
    EXPECT_EQ(player_.shots[0].projectileLife, 0);
    EXPECT_EQ(knife->AmmoLeft(), 0) << "a knife holds no rounds";
    Destroy(&knife->gameObject());
    Destroy(&part->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace brimhold::testing
