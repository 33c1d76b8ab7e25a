/*
 * Checks that the catalogue's records have become objects that can be spawned: a weapon and a
 * remote model for each id, attachments, and the scope overlay. The fixture does the installing,
 * after which templates are looked up by id through InventoryManager or by name through Templates.
 * The templates themselves stay inactive, and only copies made with Instantiate or Spawn take part
 * in play. One test carries a class loadout all the way from ClassItems to a fired shot.
 */
#include <gtest/gtest.h>

#include "equipment/class_items.h"
#include "equipment/inventory_manager.h"
#include "platform/log/log.h"
#include "weapons/catalogue_weapon_fixture.h"
#include "weapons/sight_attachment.h"
#include "weapons/sniper_scope.h"

namespace brimhold::testing {
namespace {

using InventoryTemplates = CatalogueWeaponTest;

TEST_F(InventoryTemplates, EveryWeaponHasATemplateAndARemoteModelById) {
  ASSERT_NE(InventoryManager::Instance(), nullptr);
  EXPECT_EQ(InventoryManager::AllWeapons().size(), 29u);
  for (const auto& [id, data] : InventoryManager::AllWeaponData()) {
    SCOPED_TRACE(id);
    // Walking the catalogue and looking up each id catches a weapon that has data but no template,
    // which the count alone wouldn't name.
    const Weapon* weapon = InventoryManager::GetWeaponFromList(id);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->WeaponID(), id);
    EXPECT_EQ(weapon->WeaponName(), data.Weapon().WeaponName);
    EXPECT_EQ(weapon->Type(), data.Weapon().Type);
    EXPECT_FALSE(weapon->gameObject().activeInHierarchy());  // templates never play
    ASSERT_NE(InventoryManager::GetNetworkWeaponByID(id), nullptr);
    // Compares addresses: the remote model points at the catalogue's own record and not at a copy,
    // so that record must outlive the model.
    EXPECT_EQ(InventoryManager::GetNetworkWeaponByID(id)->SourceWeapon, &data);
  }
  LogCapture log;
  EXPECT_EQ(InventoryManager::GetWeaponByID(12), nullptr);
  EXPECT_EQ(InventoryManager::GetNetworkWeaponByID(12), nullptr);
}

TEST_F(InventoryTemplates, StartUpRegistersWeaponAttachmentAndInventoryTemplates) {
  Templates& templates = Templates::Current();
  EXPECT_TRUE(templates.IsRegistered("weapon-20"));
  EXPECT_TRUE(templates.IsRegistered("network-weapon-20"));
  EXPECT_TRUE(templates.IsRegistered(InventoryTemplateName));
  // 12 is the id that the catalogue leaves out, so no template may exist under it.
  EXPECT_FALSE(templates.IsRegistered("weapon-12"));
  GameObject* redDot = Instantiate("att-red-dot");
  ASSERT_NE(redDot, nullptr);
  const auto* sight = redDot->GetComponent<SightAttachment>();
  ASSERT_NE(sight, nullptr);
  EXPECT_EQ(sight->Data, InventoryManager::GetAttachment(1));
  const auto* suppressor = Instantiate("att-suppressor")->GetComponent<WeaponAttachment>();
  // The lookup by base type could also return a sight, so the cast makes sure that the suppressor
  // is a plain attachment.
  EXPECT_EQ(dynamic_cast<const SightAttachment*>(suppressor), nullptr);
  EXPECT_EQ(suppressor->Data->ID(), 8);
}

TEST_F(InventoryTemplates, TheTemplateCarriesTheAuthoredValues) {
  const Weapon& shotgun = *InventoryManager::GetWeaponByID(14);
  EXPECT_TRUE(shotgun.Authored.magazine.singleReload);
  EXPECT_FALSE(shotgun.Authored.magazine.usesClips);
  EXPECT_EQ(shotgun.Authored.magazine.bulletsPerClip, 6);
  EXPECT_FLOAT_EQ(shotgun.Authored.magazine.singleReloadInsertTime, 0.55f);
  EXPECT_FLOAT_EQ(InventoryManager::GetWeaponByID(1)->Authored.fireRate, 0.38f);
  EXPECT_FALSE(InventoryManager::GetWeaponByID(1)->ChamberRound());
}

TEST_F(InventoryTemplates, OnlyScopedWeaponsCarryTheScopeOverlay) {
  // 3 and 27 are the two primaries of Recon.
  for (int id : {3, 27}) {
    const SniperScope* scope = InventoryManager::GetWeaponByID(id)->gameObject().GetComponent<SniperScope>();
    ASSERT_NE(scope, nullptr) << id;
    EXPECT_EQ(scope->scopeUIImage, SniperScope::OverlayTemplateName);
  }
  EXPECT_EQ(InventoryManager::GetWeaponByID(20)->gameObject().GetComponent<SniperScope>(), nullptr);
  EXPECT_TRUE(Templates::Current().IsRegistered(SniperScope::OverlayTemplateName));
}

TEST_F(InventoryTemplates, AClassLoadoutSpawnsWeaponsThatFire) {
  // Covers all four slots, so the knife and the equipment have to count a shot just as the guns
  // do.
  for (const WeaponLoadout& slot : ClassItems::GetUserLoadout()) {
    SCOPED_TRACE(slot.weaponID);
    Weapon* weapon = Spawn(slot.weaponID, slot);
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->enabled());
    EXPECT_TRUE(weapon->IsFiringAllowed());
    weapon->QueueShots(1, 0);
    Frames(1);
    EXPECT_EQ(weapon->FiredShots(), 1);
    // The weapon is destroyed and a frame passes before the next one is spawned, so they don't act
    // side by side.
    Destroy(&weapon->gameObject());
    Frames(1);
  }
  // A gun that holds a round in the chamber takes one more than its 30-round magazine.
  Weapon* carbine = Spawn(20, ClassItems::GetWeapon(WeaponEquipType::Primary));
  EXPECT_EQ(carbine->AmmoLeft(), 31);
  // Each of the four magazines counts the extra round too, 30 + 1 = 31.
  EXPECT_EQ(carbine->Clips(), (std::vector<int>{31, 31, 31, 31}));
  EXPECT_EQ(carbine->AimAttachment()->ID(), 3);
}

TEST_F(InventoryTemplates, EachClientHasItsOwnInventory) {
  ClientContext other;
  // The new scope hides the fixture's context, which still holds a full inventory. An empty answer
  // shows that nothing leaks across.
  ContextScope otherScope(other);
  EXPECT_EQ(InventoryManager::Instance(), nullptr);
  EXPECT_TRUE(InventoryManager::AllWeapons().empty());
}

}  // namespace
}  // namespace brimhold::testing
