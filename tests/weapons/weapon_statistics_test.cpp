/*
 * Spawns one catalogue rifle with different loadouts and checks that the chosen ammunition scales
 * its damage and penetration, and that the fitted muzzle attachment decides whether it flashes.
 */
#include <gtest/gtest.h>

#include "catalogue_weapon_fixture.h"

namespace brimhold::testing {
namespace {

using WeaponStatistics = CatalogueWeaponTest;

constexpr int MarksmanRifle = 22;  // damage 48, penetration 1.6; muzzle 7, 8 or 10
constexpr int FlashHider = 7, Suppressor = 8;
constexpr int HollowPoint = 1, ArmourPiercing = 2;

TEST_F(WeaponStatistics, TheLoadoutsAmmunitionMultipliesDamageAndPenetration) {
  struct Case {
    int ammo;
    float damage;
    float penetration;
  };
  // Each ammunition trades one statistic for the other: hollow point gives 55.2 damage and 0.96
  // penetration, armour piercing 45.6 and 2.88.
  for (const Case& c : {Case{HollowPoint, 48 * 1.15f, 1.6f * 0.6f}, Case{ArmourPiercing, 48 * 0.95f, 1.6f * 1.8f}}) {
    SCOPED_TRACE(c.ammo);
    Weapon* rifle = Spawn(MarksmanRifle, {MarksmanRifle, c.ammo, -1, -1, {}});
    ASSERT_NE(rifle, nullptr);
    EXPECT_FLOAT_EQ(rifle->Damage(), c.damage);
    EXPECT_FLOAT_EQ(rifle->Penetration(), c.penetration);
  }
}

TEST_F(WeaponStatistics, AMuzzleFlashShowsOnlyWhenAFittedAttachmentAsksForOne) {
  EXPECT_TRUE(Spawn(MarksmanRifle, {MarksmanRifle, 0, -1, -1, {FlashHider}})->UsesMuzzleFlash());
  EXPECT_FALSE(Spawn(MarksmanRifle, {MarksmanRifle, 0, -1, -1, {Suppressor}})->UsesMuzzleFlash());
  // With nothing fitted, no attachment asks for a flash, so the answer is false.
  EXPECT_FALSE(Spawn(MarksmanRifle, {MarksmanRifle, 0, -1, -1, {}})->UsesMuzzleFlash());
}

}  // namespace
}  // namespace brimhold::testing
