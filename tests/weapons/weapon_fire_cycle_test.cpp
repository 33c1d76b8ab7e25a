#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "weapon_fixture.h"

namespace brimhold::testing {
namespace {

using WeaponFireCycle = WeaponTest;

struct FireCase {
  std::string name;
  int count;
  float delay;
  double stopAfter;  // seconds after the request when QueueShots(0) is sent; < 0: never
  int expectedShots;
  std::vector<double> expectedIntervals;
  double firstShotAfter;  // seconds from the request to the first shot
};

// Semi, burst and endless (auto) fire at 0.1 s between shots, with and without a pre-fire
// delay; the engine runs 20 ms frames.
const std::vector<FireCase> kFireCases = {
    {"semi", 1, 0.0f, -1, 1, {}, 0.02},
    {"burst", 3, 0.0f, -1, 3, {0.1, 0.1}, 0.02},
    {"auto stopped", -1, 0.0f, 0.35, 4, {0.1, 0.1, 0.1}, 0.02},
    {"delayed burst", 2, 0.05f, -1, 2, {0.16}, 0.08},
};

TEST_F(WeaponFireCycle, ShotsLeaveAtTheirIntervals) {
  for (const FireCase& c : kFireCases) {
    SCOPED_TRACE(c.name);
    ShotRecordingWeapon* weapon = MakeWeapon();
    fireEvents_ = fireEndEvents_ = 0;
    const double requested = Now();
    weapon->QueueShots(c.count, c.delay);
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      if (c.stopAfter >= 0 && Now() - requested >= c.stopAfter - 1e-6 && weapon->EndlessFiring())
        weapon->QueueShots(0, 0);
    }
    ASSERT_EQ(weapon->shotTimes.size(), static_cast<std::size_t>(c.expectedShots));
    EXPECT_NEAR(weapon->shotTimes.front() - requested, c.firstShotAfter, 1e-4);
    for (std::size_t i = 0; i < c.expectedIntervals.size(); ++i)
      EXPECT_NEAR(weapon->shotTimes[i + 1] - weapon->shotTimes[i], c.expectedIntervals[i], 1e-4);
    EXPECT_EQ(weapon->AmmoLeft(), 30 - c.expectedShots);
    EXPECT_EQ(fireEvents_, 1);     // one firing sequence
    EXPECT_EQ(fireEndEvents_, 1);  // which has ended
    EXPECT_FALSE(weapon->Firing());
    EXPECT_EQ(player_.shots.size(), static_cast<std::size_t>(c.expectedShots));
    EXPECT_EQ(player_.shots.back().bulletsLeft, 30 - c.expectedShots);
    Destroy(&weapon->gameObject());
    player_.shots.clear();
  }
}

TEST_F(WeaponFireCycle, ARequestWhileAShotIsQueuedIsIgnoredAndALaterPressContinuesTheSequence) {
  ShotRecordingWeapon* weapon = MakeWeapon();
  weapon->QueueShots(1, 0);
  weapon->QueueShots(3, 0);  // ignored: one shot is still queued
  EXPECT_EQ(weapon->QueuedShots(), 1);
  Frames(1);
  EXPECT_EQ(weapon->FiredShots(), 1);
  weapon->QueueShots(1, 0);  // the first shot has left: accepted at once
  Frames(2);
  EXPECT_EQ(weapon->shotTimes.size(), 1u);  // waits for the interval
  Frames(3);
  ASSERT_EQ(weapon->shotTimes.size(), 2u);
  EXPECT_NEAR(weapon->shotTimes[1] - weapon->shotTimes[0], 0.1, 1e-4);
  EXPECT_EQ(weapon->FiredShots(), 2);
  EXPECT_EQ(fireEvents_, 1);
  Frames(10);
  EXPECT_EQ(fireEndEvents_, 1);
}

TEST_F(WeaponFireCycle, EndlessFireStopsWhenTheLastRoundIsGoneAndTheReloadFollows) {
  ShotRecordingWeapon* weapon = MakeWeapon({}, {1, 0, 3, 30, {}});
  weapon->QueueShots(-1, 0);
  Frames(20);
  EXPECT_EQ(weapon->shotTimes.size(), 3u);
  EXPECT_EQ(weapon->QueuedShots(), 0);  // the queue was dropped
  // The last shot's sound plays at the weapon so the reload cannot cut it.
  EXPECT_EQ(rig_.clipsAtPoint, 1);
  EXPECT_EQ(rig_.clipsPlayed, 2);
  // The reload was scheduled one shot interval and a frame after the last round.
  EXPECT_TRUE(weapon->Reloading());
  Wait(2.0);
  EXPECT_EQ(weapon->AmmoLeft(), 30);
  EXPECT_TRUE(weapon->Clips().empty());
}

TEST_F(WeaponFireCycle, NoShotBeforeFiringIsAllowedAndReportsStates) {
  ShotRecordingWeapon* weapon = BuildWeapon();
  weapon->Setup({});
  weapon->QueueShots(1, 0);  // not yet allowed: dropped
  EXPECT_EQ(weapon->QueuedShots(), 0);
  Frames(6);
  player_.states.clear();
  weapon->SetTargetPosition(Weapon::Position::Aim);
  weapon->QueueShots(1, 0);
  Frames(1);
  EXPECT_EQ(player_.states.front(), PlayerState::Aimed);
  EXPECT_EQ(player_.states.back(), PlayerState::AimFire);
  Frames(10);
  EXPECT_EQ(player_.states.back(), PlayerState::Aimed);
}

TEST_F(WeaponFireCycle, AWeaponWithoutAnAnimationDriverStaysDisabled) {
  LogCapture log;
  WeaponSpec spec;
  spec.withAnimation = false;
  ShotRecordingWeapon* weapon = MakeWeapon(spec);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Weapon Animation Null"));
  EXPECT_FALSE(weapon->enabled());
  EXPECT_FALSE(weapon->IsFiringAllowed());
  weapon->QueueShots(1, 0);
  Frames(5);
  EXPECT_TRUE(weapon->shotTimes.empty());
}

TEST_F(WeaponFireCycle, SingleReloadWithMagazinesIsRefused) {
  LogCapture log;
  WeaponSpec spec;
  spec.singleReload = true;
  ShotRecordingWeapon* weapon = MakeWeapon(spec, {0, 0, 30, 3, {}});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't have a weapon that is single reload and usesclips"));
  // Drawn again, as the weapon handler does, it still never fires.
  weapon->gameObject().SetActive(false);
  weapon->gameObject().SetActive(true);
  Frames(6);
  EXPECT_FALSE(weapon->IsFiringAllowed());
  EXPECT_TRUE(weapon->IsDisabled());
  weapon->QueueShots(1, 0);
  Frames(5);
  EXPECT_TRUE(weapon->shotTimes.empty());
}

}  // namespace
}  // namespace brimhold::testing
