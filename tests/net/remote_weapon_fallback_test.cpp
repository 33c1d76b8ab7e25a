#include <gtest/gtest.h>

#include <filesystem>

#include "equipment/inventory_manager.h"
#include "match/property_keys.h"
#include "net/network_player.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "rules/catalogue_loader.h"
#include "scenes/player_templates.h"

namespace brimhold::testing {
namespace {

constexpr int Carbine = 20, Grenade = 4, Pistol = 8;

// A remote player's copy, asleep under an inactive holder, and a catalogue whose weapons
// have no remote models: every weapon it is told to show falls back to a default model.
class RemoteWeaponFallback : public EngineTest {
protected:
  RemoteWeaponFallback() {
    CatalogueLoadResult loaded = LoadCatalogue(std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "data");
    EXPECT_TRUE(loaded.catalogue);
    const Catalogue& c = *loaded.catalogue;
    InventoryManager::Create(InventoryCatalogue(c.weapons, c.attachments, c.ammunition, c.lists));
    RegisterPlayerTemplates();
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    player_ = Instantiate(PropertyKeys::RGFCustomObjectKey, &holder->transform())->GetComponent<NetworkPlayer>();
  }

  bool Shown(const Handle<NetworkWeapon>& model) const { return model->gameObject().activeSelf(); }

  NetworkPlayer* player_ = nullptr;
};

TEST_F(RemoteWeaponFallback, AGunWithoutAModelShowsTheDefaultGunAndAnythingElseTheGrenade) {
  struct Case {
    int weapon;
    bool gun;  // the default gun, else the default grenade
  };
  for (const Case& c : {Case{Carbine, true}, Case{Grenade, false}, Case{Pistol, false}, Case{Carbine, true}}) {
    SCOPED_TRACE(c.weapon);
    ASSERT_TRUE(player_->UpdateWeapons(c.weapon));
    const Handle<NetworkWeapon>& expected = c.gun ? player_->DefaultWeapon : player_->DefaultGrenade;
    const Handle<NetworkWeapon>& other = c.gun ? player_->DefaultGrenade : player_->DefaultWeapon;
    EXPECT_EQ(player_->CurrentWeapon(), expected.Get());
    EXPECT_TRUE(Shown(expected));
    EXPECT_FALSE(Shown(other));
    EXPECT_EQ(expected->SourceWeapon, InventoryManager::GetWeaponDataByID(c.weapon));
  }
}

}  // namespace
}  // namespace brimhold::testing
