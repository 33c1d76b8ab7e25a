/*
 * Loads the catalogue in the source tree's data folder and checks the data itself: how many
 * entries it holds, whether the loadout lists and the weapon entries agree, and whether weapon
 * statistics stay within bounds. Each test loads the folder again, so none depends on another's
 * result, and each stops at once when no catalogue came back.
 */
#include <set>

#include <gtest/gtest.h>

#include "rules/catalogue_loader.h"

namespace brimhold {
namespace {

const std::filesystem::path DataFolder = std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "data";

TEST(CatalogueData, ShippedFilesLoadWithoutErrors) {
  CatalogueLoadResult result = LoadCatalogue(DataFolder);
  // Checked before the catalogue, so that a failed load prints its reasons before the test stops.
  EXPECT_TRUE(result.errors.empty()) << ::testing::PrintToString(result.errors);
  ASSERT_TRUE(result.catalogue);
  EXPECT_EQ(result.catalogue->weapons.size(), 29u);
  EXPECT_EQ(result.catalogue->attachments.size(), 22u);
  EXPECT_EQ(result.catalogue->ammunition.size(), 4u);
}

// Every weapon the loadout lists offer is in the catalogue exactly once, and nothing else is.
TEST(CatalogueData, WeaponsAreTheOnesTheListsName) {
  CatalogueLoadResult result = LoadCatalogue(DataFolder);
  ASSERT_TRUE(result.catalogue);
  const InventoryLists& lists = result.catalogue->lists;
  std::set<int> listed;
  // A set, so a weapon offered by several lists counts once.
  for (const auto* list : {&lists.AssaultWeapons, &lists.EngineerWeapons, &lists.SupportWeapons, &lists.ReconWeapons,
                           &lists.SecondaryWeapons, &lists.Knives, &lists.SpecialWeapons})
    listed.insert(list->begin(), list->end());
  std::set<int> defined;
  for (const WeaponData& weapon : result.catalogue->weapons) defined.insert(weapon.ID());
  EXPECT_EQ(defined, listed);
}

// Statistics a player compares in the shop stay within sensible bounds for every weapon.
TEST(CatalogueData, WeaponStatisticsAreBelievable) {
  CatalogueLoadResult result = LoadCatalogue(DataFolder);
  ASSERT_TRUE(result.catalogue);
  for (const WeaponData& data : result.catalogue->weapons) {
    const WeaponTemplateData& weapon = data.Weapon();
    SCOPED_TRACE(weapon.WeaponName);
    // Damage counts per pellet and fireRate is the time between shots: 8 pellets of 10 at 0.8 give
    // 100 per second.
    const int pellets = weapon.shotgun ? weapon.shotgun->shotsPerShell : 1;
    const float damagePerSecond = weapon.damage * pellets / weapon.fireRate;
    EXPECT_GT(damagePerSecond, 40.0f);
    EXPECT_LT(damagePerSecond, 450.0f);
    // Knives answer to the damage bounds only.
    if (weapon.Type == WeaponType::Knife) continue;
    EXPECT_LE(weapon.aim.fovAimed, 55.0f);  // aiming never widens the hip view
    EXPECT_LT(weapon.spread.hipBaseSpread / weapon.spread.aimedAccuracyDivisor, weapon.spread.hipMaxSpread);
  }
}

}  // namespace
}  // namespace brimhold
