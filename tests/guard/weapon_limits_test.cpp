/*
 * Checks the per-weapon limits built from the catalogue against figures worked out by hand. One
 * test reads them from the guard fixture's rules. The other loads the data folder itself and
 * rebuilds the limits with a changed multiplier on the first body region.
 */
#include "guard/weapon_limits.h"

#include <gtest/gtest.h>

#include "guard/guard_fixture.h"
#include "rules/catalogue_loader.h"

namespace brimhold::testing {
namespace {

TEST(WeaponLimits, FollowTheCatalogue) {
  const guard::WeaponLimits& limits = GuardFixture::Rules()->weapons;
  const guard::WeaponLimit* rifle = limits.Find(2);
  ASSERT_TRUE(rifle);
  // 23 damage, the best rounds (x1.15), its best barrel (x1.1), the head (x2).
  EXPECT_NEAR(rifle->maxHitDamage, 23 * 1.15f * 1.1f * 2 * guard::WeaponLimits::DamageMargin, 0.01f);
  const guard::WeaponLimit* shotgun = limits.Find(13);
  ASSERT_TRUE(shotgun);
  // 7 / 0.28 is 25, so the rate expected here is 25 times HitsPerBullet.
  EXPECT_NEAR(shotgun->hitsPerSecond, 7 * guard::WeaponLimits::HitsPerBullet / 0.28f, 0.01f);
  EXPECT_NEAR(rifle->maxBodyDamage, rifle->maxHitDamage / 2, 0.01f) << "the head's multiplier only with a headshot";
  EXPECT_NEAR(rifle->originMetres, guard::WeaponLimits::MuzzleMetres, 0.01f);
  EXPECT_NEAR(shotgun->reachMetres, 50, 0.01f);
  const guard::WeaponLimit* launcher = limits.Find(4);
  ASSERT_TRUE(launcher);
  EXPECT_NEAR(launcher->reachMetres, 8.5f, 0.01f) << "a blast reaches its radius from where it went off";
  EXPECT_EQ(launcher->flightMs, 3400u) << "its wind-up and fuse";
  EXPECT_FALSE(limits.Find(-1)) << "only falls hurt without a weapon, and only the faller";
  EXPECT_FALSE(limits.Find(4242));
}

TEST(WeaponLimits, FollowTheBodyRegionsMultipliers) {
  const CatalogueLoadResult loaded = LoadCatalogue(BRIMHOLD_SOURCE_DIR "/data");
  ASSERT_TRUE(loaded.catalogue);
  const float shipped = guard::WeaponLimits(*loaded.catalogue).Find(2)->maxHitDamage;
  // Only the first region changes, on a copy, so the shared PlayerBodyRegions table stays as it is
  // for the other checks. The expectations below hold only while that first region has the highest
  // multiplier.
  auto withHead = [&](float multiplier) {
    std::array<BodyRegion, PlayerBodyRegions.size()> regions = PlayerBodyRegions;
    regions.front().multiplier = multiplier;
    return guard::WeaponLimits(*loaded.catalogue, regions).Find(2)->maxHitDamage;
  };
  EXPECT_NEAR(withHead(PlayerBodyRegions.front().multiplier), shipped, 0.001f);
  EXPECT_NEAR(withHead(3), shipped * 3 / PlayerBodyRegions.front().multiplier, 0.01f);
  // The multiplier used is never below 1. With the head at 0.5 the limit is the shipped one
  // divided by the head's usual 2, not a quarter of it.
  EXPECT_NEAR(withHead(0.5f), shipped / PlayerBodyRegions.front().multiplier, 0.01f)
      << "no region below a plain hit lowers the limit under the weapon's own damage";
}

}  // namespace
}  // namespace brimhold::testing
