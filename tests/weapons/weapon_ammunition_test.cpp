/*
 * Follows the rounds of a weapon through filling, adding, reloading and interrupted reloads.
 * Weapons here keep their reserve either as a list of magazines, read through Clips, or as a
 * single pool, read through AvailableAmmo. In a loadout the third figure is the rounds loaded and
 * the fourth the reserve. Reloads run on game time, so tests wait until just before and just after
 * the moment a round should arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "weapon_fixture.h"

namespace brimhold::testing {
namespace {

using WeaponAmmunition = WeaponTest;
using Rounds = std::vector<int>;

// A weapon that draws its reserve from one pool, with the magazine size as the limit on rounds
// loaded.
WeaponSpec Pool(int magazineSize) {
  WeaponSpec spec;
  spec.usesClips = false;
  spec.bulletsPerClip = magazineSize;
  return spec;
}

// One amount added to a weapon of one kind, with the reserve expected afterwards.
struct AddCase {
  std::string name;
  bool usesClips;
  int amount;
  Rounds expectedClips;  // magazines after adding to none
  int expectedPool;      // pool after adding to 3 rounds
  bool warns;
};

TEST_F(WeaponAmmunition, AddAmmunitionSplitsIntoMagazinesOrFillsThePool) {
  // The remainder becomes the first magazine and the full ones follow, so 95 gives 5, 30, 30, 30.
  // A negative amount leaves magazines alone with a warning, but is taken from a pool, which stops
  // at 0: 3 - 5 gives 0.
  const std::vector<AddCase> cases = {
      {"zero", true, 0, {}, 3, false},
      {"negative to magazines", true, -5, {}, 0, true},
      {"negative to the pool", false, -5, {}, 0, false},
      {"small", true, 10, {10}, 13, false},
      {"one full magazine", true, 30, {30}, 33, false},
      {"large", true, 95, {5, 30, 30, 30}, 98, false},
      {"exact multiple", true, 60, {30, 30}, 63, false},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponSpec spec = c.usesClips ? WeaponSpec{} : Pool(30);
    ShotRecordingWeapon* weapon = MakeWeapon(spec, {0, 0, 30, c.usesClips ? 0 : 3, {}});
    // Starts after the weapon is made, so it hears only what adding the ammunition logs.
    LogCapture log;
    weapon->AddAmmunition(c.amount);
    if (c.usesClips)
      EXPECT_EQ(weapon->Clips(), c.expectedClips);
    else
      EXPECT_EQ(weapon->AvailableAmmo(), c.expectedPool);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Can't add negative ammunition to weapon that uses clips"), c.warns);
  }
}

TEST_F(WeaponAmmunition, AMagazineThatHoldsNoRoundsTakesNoAmmunitionAndDividesByNothing) {
  ShotRecordingWeapon* weapon = MakeWeapon();
  weapon->MaxAmmoMultiplier = 0.01f;  // 30 rounds × 0.01 truncates to 0
  ASSERT_EQ(weapon->BulletsPerClip(), 0);
  const Rounds before = weapon->Clips();
  LogCapture log;
  // Splitting 95 rounds into magazines of 0 would divide by zero. The call must log one error and
  // leave the magazines as they were.
  weapon->AddAmmunition(95);
  EXPECT_EQ(weapon->Clips(), before);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(WeaponAmmunition, MagazineSizeFollowsTheMaxAmmoPerkTruncated) {
  ShotRecordingWeapon* weapon = MakeWeapon();
  weapon->MaxAmmoMultiplier = 1.5f;
  EXPECT_EQ(weapon->BulletsPerClip(), 45);
  weapon->Authored.magazine.bulletsPerClip = 25;
  // The size is worked out at each read, so changes apply at once. 25 × 1.1 = 27.5, which is cut
  // to 27 and not rounded to 28.
  weapon->MaxAmmoMultiplier = 1.1f;
  EXPECT_EQ(weapon->BulletsPerClip(), 27);
}

TEST_F(WeaponAmmunition, SetupFillsWithTheStandardAmountsOrTheLoadoutsOwn) {
  ShotRecordingWeapon* standard = MakeWeapon();
  EXPECT_EQ(standard->AmmoLeft(), 30);
  EXPECT_EQ(standard->Clips(), (Rounds{30, 30, 30, 30, 30}));
  ShotRecordingWeapon* given = MakeWeapon({}, {0, 0, 12, 40, {}});
  EXPECT_EQ(given->AmmoLeft(), 12);
  // The reserve of 40 splits into 10 and 30, and UnusedAmmo adds the magazines up to 40 again.
  EXPECT_EQ(given->Clips(), (Rounds{10, 30}));
  EXPECT_EQ(given->UnusedAmmo(), 40);
  Wait(0.2);  // the HUD learns the figures again after the draw
  EXPECT_EQ(rig_.ammoLeft, 12);
}

// A weapon before a reload and what it should hold after one. Where canReload is false, the
// expected rounds are those it started with.
struct ReloadCase {
  std::string name;
  WeaponSpec spec;
  WeaponLoadout loadout;
  bool canReload;
  int expectedLoaded;
  Rounds expectedClips;
  int expectedPool;
};

// Magazine weapons take the next magazine and keep the rest of the old one; a weapon with
// a pool loads up to a full magazine from the rounds it holds and the pool.
TEST_F(WeaponAmmunition, ReloadWithAndWithoutMagazines) {
  // With 12 loaded and magazines of 30 and 30, one is loaded and the old 12 go to the back. An
  // empty old magazine is dropped, as the second row shows. A pool of 40 gives 5 rounds to fill 3
  // up to 8, leaving 35.
  const std::vector<ReloadCase> cases = {
      {"magazines", {}, {0, 0, 12, 60, {}}, true, 30, {30, 12}, 0},
      {"last magazine", {}, {0, 0, 0, 20, {}}, true, 20, {}, 0},
      {"no magazine left", {}, {0, 0, 5, 0, {}}, false, 5, {}, 0},
      {"pool", Pool(8), {0, 0, 3, 40, {}}, true, 8, {}, 35},
      {"pool short of a magazine", Pool(8), {0, 0, 3, 2, {}}, true, 5, {}, 0},
      {"pool tops up", Pool(8), {0, 0, 6, 4, {}}, true, 8, {}, 2},
      {"pool full", Pool(8), {0, 0, 8, 4, {}}, false, 8, {}, 4},
  };
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShotRecordingWeapon* weapon = MakeWeapon(c.spec, c.loadout);
    EXPECT_EQ(weapon->CanReload(), c.canReload);
    weapon->ReloadWeapon();
    EXPECT_EQ(weapon->Reloading(), c.canReload);
    // Ends 0.1 s before the reload is due, and the second wait ends 0.1 s after it.
    Wait(c.spec.reloadTime - 0.1);
    EXPECT_EQ(weapon->AmmoLeft(), c.loadout.LoadedAmmo);  // not before the reload time
    Wait(0.2);
    EXPECT_FALSE(weapon->Reloading());
    EXPECT_EQ(weapon->AmmoLeft(), c.expectedLoaded);
    EXPECT_EQ(weapon->Clips(), c.expectedClips);
    EXPECT_EQ(weapon->AvailableAmmo(), c.expectedPool);
  }
}

TEST_F(WeaponAmmunition, AnEmptyChamberedWeaponMissesOneLessThanTheNextMagazine) {
  ShotRecordingWeapon* weapon = MakeWeapon({}, {0, 0, 0, 60, {}});
  // The next magazine holds 30 rounds, and the chamber accounts for the one less. Without a
  // chambered round all 30 are missing.
  EXPECT_EQ(weapon->MissingAmmo(), 29);
  WeaponSpec open;
  open.chamberRound = false;
  EXPECT_EQ(MakeWeapon(open, {0, 0, 0, 60, {}})->MissingAmmo(), 30);
}

// Loads single rounds from a pool into a magazine of 8. A reload lasts the reload time plus one
// insert time for each missing round.
WeaponSpec Shotgun() {
  WeaponSpec spec = Pool(8);
  spec.singleReload = true;
  spec.reloadTime = 1.0f;  // 0.5 s to start and to finish
  spec.singleReloadInsertTime = 0.8f;
  spec.chamberRound = false;
  return spec;
}

TEST_F(WeaponAmmunition, SingleRoundReloadInsertsOneRoundPerInsertTime) {
  ShotRecordingWeapon* weapon = MakeWeapon(Shotgun(), {0, 0, 5, 20, {}});
  EXPECT_NEAR(weapon->ReloadTime(), 1.0 + 3 * 0.8, 1e-5);
  weapon->ReloadWeapon();
  // Each wait is added to the ones before. Rounds go in at 0.5 + 0.8 = 1.3 s, then at 2.1 s and
  // 2.9 s, while the checks fall at 0.45, 0.55, 1.35, 2.15 and 2.95 s.
  const std::vector<std::pair<double, int>> timeline = {{0.45, 5}, {0.1, 5}, {0.8, 6}, {0.8, 7}, {0.8, 8}};
  for (const auto& [wait, loaded] : timeline) {
    Wait(wait);
    EXPECT_EQ(weapon->AmmoLeft(), loaded);
  }
  EXPECT_EQ(weapon->AvailableAmmo(), 17);
  EXPECT_TRUE(weapon->Reloading());  // the finish is still playing
  // Reaches 3.45 s, just past the whole reload of 3.4 s.
  Wait(0.5);
  EXPECT_FALSE(weapon->Reloading());
}

TEST_F(WeaponAmmunition, FiringStopsASingleRoundReloadAndKeepsTheRoundsInserted) {
  ShotRecordingWeapon* weapon = MakeWeapon(Shotgun(), {0, 0, 5, 20, {}});
  weapon->ReloadWeapon();
  Wait(1.4);  // start and one round
  ASSERT_EQ(weapon->AmmoLeft(), 6);
  // Stops the reload at once, before any frame runs. The shot itself leaves in the next frame and
  // takes one of the 6 rounds.
  weapon->QueueShots(1, 0);
  EXPECT_FALSE(weapon->Reloading());
  Frames(1);
  EXPECT_EQ(weapon->shotTimes.size(), 1u);
  EXPECT_EQ(weapon->AmmoLeft(), 5);
  Wait(3.0);
  EXPECT_EQ(weapon->AmmoLeft(), 5);  // the stopped reload inserts nothing more
}

TEST_F(WeaponAmmunition, FiringAnEmptyWeaponDoesNotStopItsReload) {
  ShotRecordingWeapon* weapon = MakeWeapon(Shotgun(), {0, 0, 0, 20, {}});
  weapon->ReloadWeapon();
  // With nothing loaded the shot is refused instead of queued, so the reload must carry on.
  weapon->QueueShots(1, 0);
  EXPECT_TRUE(weapon->Reloading());
  EXPECT_EQ(weapon->QueuedShots(), 0);
}

TEST_F(WeaponAmmunition, AMagazineReloadIsNotInterruptedByFire) {
  ShotRecordingWeapon* weapon = MakeWeapon({}, {0, 0, 10, 60, {}});
  weapon->ReloadWeapon();
  weapon->QueueShots(1, 0);  // accepted, then dropped by the next frame
  // The reload goes on through this frame, and the queued shot must not fire later, once the
  // magazine is in.
  Frames(1);
  EXPECT_EQ(weapon->QueuedShots(), 0);
  EXPECT_TRUE(weapon->shotTimes.empty());
  Wait(2.1);
  EXPECT_EQ(weapon->AmmoLeft(), 30);
}

TEST_F(WeaponAmmunition, DisablingMidReloadLeavesTheMagazineUnloaded) {
  ShotRecordingWeapon* weapon = MakeWeapon({}, {0, 0, 10, 60, {}});
  weapon->ReloadWeapon();
  Wait(1.0);
  // Deactivating the object ends the reload for good. Time passing afterwards must not complete
  // it.
  weapon->gameObject().SetActive(false);
  EXPECT_FALSE(weapon->Reloading());
  Wait(2.0);
  EXPECT_EQ(weapon->AmmoLeft(), 10);
  // Both magazines are still in reserve, as one is taken only when a reload completes.
  EXPECT_EQ(weapon->Clips(), (Rounds{30, 30}));
  weapon->gameObject().SetActive(true);
  weapon->ReloadWeapon();
  weapon->DisableWeapon();  // put away by the weapon handler
  EXPECT_FALSE(weapon->Reloading());
  Wait(2.5);
  EXPECT_EQ(weapon->AmmoLeft(), 10);
}

TEST_F(WeaponAmmunition, PickedUpClipsFillTheReserveAndReloadAnEmptyWeapon) {
  ShotRecordingWeapon* weapon = MakeWeapon({}, {0, 0, 0, 0, {}});
  // Two clips of 30 rounds make 60. The weapon had nothing loaded, so the pickup also starts a
  // reload without a call to ReloadWeapon.
  EventHandler::OnPickupAmmoEvent(2);
  EXPECT_EQ(weapon->UnusedAmmo(), 60);
  EXPECT_TRUE(weapon->Reloading());
  WeaponSpec knife;
  knife.type = WeaponType::Knife;
  ShotRecordingWeapon* blade = MakeWeapon(knife);
  // The same event reaches the knife, which must take nothing from it.
  EventHandler::OnPickupAmmoEvent(1);
  EXPECT_EQ(blade->UnusedAmmo(), 0);
  EXPECT_FALSE(blade->CanReload());
}

}  // namespace
}  // namespace brimhold::testing
