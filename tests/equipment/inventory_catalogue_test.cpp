/*
 * Builds small InventoryCatalogue objects by hand and checks what they answer for repeated,
 * missing or empty data. The helpers make records with just the fields a test looks at, and the
 * constructor sorts out duplicates and defaults and logs what it had to drop. Bad input is thus
 * reported by warnings, which the fixture captures, and by neutral answers such as -1, null or an
 * empty list.
 */
#include "equipment/inventory_catalogue.h"

#include <gtest/gtest.h>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

WeaponData Weapon(int id, WeaponType type) {
  WeaponTemplateData weapon;
  weapon.WeaponID = id;
  weapon.Type = type;
  return WeaponData(weapon, 100 * id);
}

AmmunitionData Ammo(int id, float damageMultiplier) {
  AmmunitionData ammo;
  ammo.ID = id;
  ammo.DamageMultiplier = damageMultiplier;
  return ammo;
}

// Only Assault has primaries, and there are no secondaries or equipment, so the other lists can be
// used to test empty slots.
InventoryLists Lists() {
  InventoryLists lists;
  lists.AssaultWeapons = {1, 2};
  lists.Knives = {3};
  lists.DefaultAttachments = {4};
  return lists;
}

// The order of the members matters: the scope refers to the context, and the log capture starts
// with that context current. They are torn down in reverse.
class InventoryCatalogueTest : public ::testing::Test {
protected:
  ClientContext context_;
  ContextScope scope_{context_};
  LogCapture log_;
};

TEST_F(InventoryCatalogueTest, RepeatedIdKeepsTheFirstAndWarns) {
  // The two entries of each pair differ in type or multiplier, so the value read back tells which
  // one was kept.
  InventoryCatalogue catalogue({Weapon(1, WeaponType::Gun), Weapon(1, WeaponType::Pistol)}, {},
                               {Ammo(5, 1.0f), Ammo(5, 2.0f)}, Lists());
  EXPECT_EQ(catalogue.AllWeaponData().size(), 1u);
  EXPECT_EQ(catalogue.GetWeaponTypeByID(1), WeaponType::Gun);
  EXPECT_EQ(catalogue.GetAmmoByID(5)->DamageMultiplier, 1.0f);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Same key exists in dictionary: 1"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Same key exists in dictionary: 5"));
}

TEST_F(InventoryCatalogueTest, FirstAmmunitionTypeIsTheDefault) {
  InventoryCatalogue catalogue({}, {}, {Ammo(7, 1.0f), Ammo(2, 1.2f)}, Lists());
  EXPECT_EQ(catalogue.DefaultAmmunitionID(), 7);  // file order, not the lowest id
  EXPECT_EQ(catalogue.GetAmmoByID(2)->ID, 2);
  // An unknown id gives the very same record as the default, here type 7.
  EXPECT_EQ(catalogue.GetAmmoByID(99), catalogue.DefaultAmmunitionType());
  EXPECT_TRUE(catalogue.IsDefaultAmmo(7));
  EXPECT_FALSE(catalogue.IsDefaultAmmo(2));
}

TEST_F(InventoryCatalogueTest, WithoutAmmunitionTypes) {
  InventoryCatalogue catalogue({Weapon(1, WeaponType::Gun)}, {}, {}, Lists());
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "No ammunition types"));
  EXPECT_EQ(catalogue.DefaultAmmunitionType(), nullptr);
  EXPECT_EQ(catalogue.DefaultAmmunitionID(), -1);
  EXPECT_EQ(catalogue.GetAmmoByID(0), nullptr);
  // -1 is the answer for "no default", not an id, so asking about it must still give false.
  EXPECT_FALSE(catalogue.IsDefaultAmmo(-1));
}

TEST_F(InventoryCatalogueTest, DefaultWeaponsSkipEmptyLists) {
  InventoryCatalogue catalogue({}, {}, {Ammo(0, 1.0f)}, Lists());
  // Each list that isn't empty gives its first entry: 1 from {1, 2} and 3 from the knives.
  EXPECT_EQ(catalogue.DefaultWeapons(), (std::vector<int>{1, 3}));
  EXPECT_EQ(catalogue.GetDefaultWeapon(WeaponClass::Engineer, WeaponEquipType::Primary), -1);
  // 8 lies outside the slot enumeration. The answer is an empty list and a warning.
  EXPECT_TRUE(catalogue.GetWeapons(WeaponClass::Assault, static_cast<WeaponEquipType>(8)).empty());
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Unknown weapon slot 8"));
  // A negative index gives -1, just as an empty list does for its default.
  EXPECT_EQ(catalogue.GetWeaponID(-1, WeaponClass::Assault, WeaponEquipType::Primary), -1);
  EXPECT_TRUE(catalogue.IsDefaultAttachment(4));
}

}  // namespace
}  // namespace brimhold
