/*
 * Checks the static lookups of InventoryManager against exact ids from the catalogue in the source
 * tree's data directory. InstallCatalogue fills the tables of the context that an open
 * ContextScope has made current, so the scope has to come first. The fixture gives its cases one
 * installed catalogue, while the two plain tests build their own contexts to show that a second
 * context stays empty and that a failed install leaves nothing loaded.
 */
#include "equipment/inventory_manager.h"

#include <gtest/gtest.h>

#include "content/catalogue_install.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

using Ids = std::vector<int>;

// The shipped catalogue, installed in a context of its own.
class ShippedInventory : public ::testing::Test {
protected:
  // The members below are built before this body runs, so the scope is already open when the
  // catalogue is installed.
  ShippedInventory() { EXPECT_TRUE(InstallCatalogue(std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "data")); }

  // Declared ahead of scope_, which binds to it: members are destroyed in reverse order, so the
  // scope ends before its context does.
  ClientContext context_;
  ContextScope scope_{context_};
};

// The order of the ids is part of the check, because a list's first id is what GetDefaultWeapon
// answers and GetWeaponID takes a position in the list.
TEST_F(ShippedInventory, ListsPerClassAndSlot) {
  EXPECT_TRUE(InventoryManager::Loaded());
  EXPECT_EQ(InventoryManager::GetWeapons(WeaponClass::Assault, WeaponEquipType::Primary),
            (Ids{20, 24, 26, 29, 21, 9, 22}));
  EXPECT_EQ(InventoryManager::GetWeapons(WeaponClass::Engineer, WeaponEquipType::Primary), (Ids{28, 14, 7, 6, 13, 11}));
  EXPECT_EQ(InventoryManager::GetWeapons(WeaponClass::Support, WeaponEquipType::Primary), (Ids{16, 10, 19, 17, 2, 23}));
  EXPECT_EQ(InventoryManager::GetWeapons(WeaponClass::Recon, WeaponEquipType::Primary), (Ids{27, 3}));
  EXPECT_EQ(InventoryManager::GetWeapons(WeaponClass::Recon, WeaponEquipType::Secondary), (Ids{8, 15, 1, 18, 30}));
  EXPECT_EQ(InventoryManager::GetWeapons(WeaponClass::Assault, WeaponEquipType::Knife), (Ids{5}));
  EXPECT_EQ(InventoryManager::GetWeapons(WeaponClass::Support, WeaponEquipType::Equipment), (Ids{4, 25}));
  // A class number outside the enumeration gets the last class's list.
  EXPECT_EQ(InventoryManager::GetWeapons(static_cast<WeaponClass>(9), WeaponEquipType::Primary), (Ids{27, 3}));
}

TEST_F(ShippedInventory, Defaults) {
  EXPECT_EQ(InventoryManager::GetDefaultWeapon(WeaponClass::Engineer, WeaponEquipType::Primary), 28);
  // Positions count from zero, so position 1 of the Recon primaries {27, 3} is 3.
  EXPECT_EQ(InventoryManager::GetWeaponID(1, WeaponClass::Recon, WeaponEquipType::Primary), 3);
  // The first primaries of Assault, Engineer, Support and Recon come first, then the first Recon
  // secondary 8, the knife 5 and the equipment 4.
  EXPECT_EQ(InventoryManager::DefaultWeapons(), (Ids{20, 28, 16, 27, 8, 5, 4}));
  EXPECT_EQ(InventoryManager::DefaultAttachments(), (Ids{3, 14, 7, 12}));
  EXPECT_TRUE(InventoryManager::IsDefaultWeapon(27));
  EXPECT_FALSE(InventoryManager::IsDefaultWeapon(3));
  EXPECT_TRUE(InventoryManager::IsDefaultAttachment(14));
  EXPECT_FALSE(InventoryManager::IsDefaultAttachment(15));
  ASSERT_NE(InventoryManager::DefaultAmmunitionType(), nullptr);
  EXPECT_EQ(InventoryManager::DefaultAmmunitionID(), 0);
  EXPECT_TRUE(InventoryManager::IsDefaultAmmo(0));
  EXPECT_FALSE(InventoryManager::IsDefaultAmmo(1));
}

TEST_F(ShippedInventory, LookupsById) {
  // The class and slot lists hold 29 different ids, 1 to 30 without 12, so the table's size is not
  // its highest id.
  EXPECT_EQ(InventoryManager::AllWeaponData().size(), 29u);
  EXPECT_EQ(InventoryManager::AllAmmunition().size(), 4u);
  EXPECT_EQ(InventoryManager::AllAttachments().size(), 22u);
  const WeaponData* knife = InventoryManager::GetWeaponDataByID(5);
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->ID(), 5);
  EXPECT_EQ(InventoryManager::GetWeaponTypeByID(5), WeaponType::Knife);
  EXPECT_EQ(InventoryManager::GetWeaponTypeByID(8), WeaponType::Pistol);
  EXPECT_EQ(InventoryManager::GetWeaponDataFromList(25)->Weapon().Type, WeaponType::Launcher);
  ASSERT_NE(InventoryManager::GetAttachment(12), nullptr);
  EXPECT_EQ(InventoryManager::GetAttachment(12)->AttType(), AttachmentType::Magazine);
}

TEST_F(ShippedInventory, MissingIdsGetNeutralAnswers) {
  LogCapture log;
  EXPECT_EQ(InventoryManager::GetWeaponDataByID(12), nullptr);
  EXPECT_EQ(InventoryManager::GetWeaponTypeByID(-1), std::nullopt);
  EXPECT_EQ(InventoryManager::GetAttachment(500), nullptr);
  // Recon has two primaries, so position 7 is past the end and gives -1 instead of an id.
  EXPECT_EQ(InventoryManager::GetWeaponID(7, WeaponClass::Recon, WeaponEquipType::Primary), -1);
  // Unknown ammunition falls back to the first type.
  EXPECT_EQ(InventoryManager::GetAmmoByID(77), InventoryManager::DefaultAmmunitionType());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No weapon data with id 12"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No weapon data with id -1"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No attachment with id 500"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No weapon at index 7 of Recon Primary"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No ammunition type with id 77, using the default"));
}

TEST(InventoryManager, EachContextHasItsOwnTables) {
  ClientContext loaded("loaded");
  ClientContext other("other");
  {
    // This scope closes with the block, so the tables are filled in the first context and the
    // second one starts untouched.
    ContextScope scope(loaded);
    ASSERT_TRUE(InstallCatalogue(std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "data"));
  }
  ContextScope scope(other);
  LogCapture log;
  EXPECT_FALSE(InventoryManager::Loaded());
  EXPECT_TRUE(InventoryManager::AllWeaponData().empty());
  EXPECT_EQ(InventoryManager::GetWeaponDataByID(20), nullptr);
  // Falling back to the first ammunition type needs a type to fall back to; with an empty table
  // even id 0 gives null.
  EXPECT_EQ(InventoryManager::GetAmmoByID(0), nullptr);
  EXPECT_EQ(InventoryManager::DefaultAmmunitionID(), -1);
  EXPECT_EQ(InventoryManager::GetDefaultWeapon(WeaponClass::Assault, WeaponEquipType::Primary), -1);
}

TEST(InventoryManager, BrokenCatalogueIsRefusedAndLogged) {
  ClientContext context;
  ContextScope scope(context);
  LogCapture log;
  // Nothing here creates this directory, so the very first read fails and Loaded() has to stay
  // false.
  EXPECT_FALSE(InstallCatalogue(std::filesystem::temp_directory_path() / "brimhold-no-such-dir"));
  EXPECT_FALSE(InventoryManager::Loaded());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "weapons.json: cannot be read"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The weapon catalogue has errors; the game cannot start."));
}

}  // namespace
}  // namespace brimhold
