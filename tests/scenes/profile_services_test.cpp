#include "scenes/profile_services.h"

#include <gtest/gtest.h>

#include "content/catalogue_install.h"
#include "equipment/inventory_manager.h"
#include "match/event_handler.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/prefs/pref_store.h"
#include "profile/player_save_handler.h"
#include "rules/weapon_data.h"
#include "weapons/catalogue_queries.h"

namespace brimhold::testing {
namespace {

class ProfileServices : public EngineTest {
protected:
  // The parsed bundle is used unchecked, so call this only once something has been saved.
  int StoredKills() { return SaveDataBundle::FromJson(PrefStore::Current().GetString("path-Default"))->Kills; }
};

TEST_F(ProfileServices, TheMatchSceneSavesStatisticsOnPauseAndWhenItGoes) {
  PlayerSaveHandler::Start();
  GameObject* triggers = GameObject::Create("ProfileSaveTriggers");
  triggers->AddComponent<ProfileSaveTriggers>();
  PlayerSaveHandler::ProgressCommonProperty(CoreStatistic::Kills, 1);
  // False is the resume side of the toggle and must not save; the pause below does.
  EventHandler::OnPauseToggleEvent(false);
  EXPECT_FALSE(PrefStore::Current().HasKey("path-Default"));
  EventHandler::OnPauseToggleEvent(true);
  EXPECT_EQ(StoredKills(), 1);
  // The store still says 1 after this; the second kill is written only when the triggers object
  // goes.
  PlayerSaveHandler::ProgressCommonProperty(CoreStatistic::Kills, 1);
  Destroy(triggers);  // the player left the room
  Frames(1);
  EXPECT_EQ(StoredKills(), 2);
}

TEST_F(ProfileServices, TheInventoryAsksTheProfileAndTheProfileAsksTheInventory) {
  ASSERT_TRUE(InstallCatalogue(std::string(BRIMHOLD_SOURCE_DIR) + "/data"));
  InstallProfileServices();
  // The first entry is used directly, so the catalogue has to be installed and hold a weapon by
  // now.
  const auto& [weaponId, weapon] = *InventoryManager::AllWeaponData().begin();
  PrefStore::Current().SetString(
      "path-Default", "{\"Score\":5,\"WeaponUnlocks\":[" + std::to_string(weaponId) + "],\"AttachUnlocks\":[987]}");
  // The unlock is in the store already, but it does not count until Start has read it.
  EXPECT_FALSE(BoughtItem(PurchaseType::Attachment, 987));
  PlayerSaveHandler::Start();
  // With a cost of 100 the stored score of 5 would come back as 105, and the weapon still counts
  // as bought below.
  EXPECT_EQ(PlayerSaveHandler::GetSaveIntProperty(CoreStatistic::Score), 5 + weapon.Cost());  // refunded
  EXPECT_TRUE(BoughtItem(PurchaseType::Attachment, 987));
  EXPECT_TRUE(BoughtItem(PurchaseType::Weapon, weaponId));
}

}  // namespace
}  // namespace brimhold::testing
