/*
 * Checks when attachments and ammunition count as unlocked, how perks are found and labelled, and
 * how texts are translated. Purchases and translations are passed in as lookup functions, and an
 * empty one stands for nothing bought or nothing translated. The objects are plain data, so no
 * engine fixture is needed.
 */
#include "rules/weapon_attachment_data.h"

#include <gtest/gtest.h>

#include <map>

#include "rules/ammunition_data.h"

namespace brimhold {
namespace {

using PerkType = WeaponAttachmentData::PerkType;

// An attachment that is on sale and has both texts and their keys, so a test can change one field
// and see its effect alone. Zoom is listed twice on purpose, to show which entry a lookup picks.
WeaponAttachmentData SoldSight() {
  WeaponAttachmentData sight;
  sight.id = 4;
  sight.type = AttachmentType::Sight;
  sight.shopVisual = "shop-att-scope";
  sight.fullName = "4x Scope";
  sight.nameTranslationKey = "att-scope";
  sight.description = "Magnifies.";
  sight.descTranslationKey = "att-scope-desc";
  sight.perks = {{PerkType::Zoom, 0.55f}, {PerkType::Zoom, 0.9f}, {PerkType::Recoil, 0.8f}};
  return sight;
}

// Answers yes for exactly one purchase. The type and id are captured by value, so the query stays
// valid after this function returns.
BoughtItemQuery Bought(PurchaseType type, int id) {
  return [type, id](PurchaseType askedType, int askedId) { return askedType == type && askedId == id; };
}

TEST(WeaponAttachmentData, UnlockedWhenBoughtOrNotSold) {
  WeaponAttachmentData sight = SoldSight();
  EXPECT_FALSE(sight.IsUnlocked({}));
  // The id matches but the purchase type does not: an ammunition purchase with id 4 must not
  // unlock attachment 4.
  EXPECT_FALSE(sight.IsUnlocked(Bought(PurchaseType::Ammo, 4)));
  EXPECT_TRUE(sight.IsUnlocked(Bought(PurchaseType::Attachment, 4)));
  // Either of two things takes an item off sale, and so unlocks it for everyone: this flag, or an
  // empty shopVisual as below.
  sight.showInStore = false;
  EXPECT_TRUE(sight.IsUnlocked({}));
  WeaponAttachmentData noShopModel = SoldSight();
  noShopModel.shopVisual.clear();
  EXPECT_TRUE(noShopModel.IsUnlocked({}));
}

TEST(WeaponAttachmentData, PerkLookups) {
  const WeaponAttachmentData sight = SoldSight();
  ASSERT_NE(sight.GetPerk(PerkType::Zoom), nullptr);
  EXPECT_EQ(sight.GetPerkValue(PerkType::Zoom), 0.55f);  // the first of its type
  EXPECT_EQ(sight.GetPerkValue(PerkType::Recoil), 0.8f);
  EXPECT_EQ(sight.GetPerk(PerkType::Damage), nullptr);
  // A missing perk yields the lowest float, not 0 or 1, so a caller must rule that value out
  // before calculating with it.
  EXPECT_EQ(sight.GetPerkValue(PerkType::Damage), -3.4028235e38f);
}

TEST(WeaponAttachmentData, PerkTypesShownAndTheirLabels) {
  const std::map<PerkType, bool> shown = {
      {PerkType::None, false},  {PerkType::Zoom, false},  {PerkType::AimedSensitivity, false},
      {PerkType::Recoil, true}, {PerkType::Damage, true}, {PerkType::MaxAmmo, true}};
  for (auto [type, expected] : shown) EXPECT_EQ(WeaponAttachmentData::ShowPerkType(type), expected) << ToString(type);
  EXPECT_EQ(WeaponAttachmentData::GetPerkTypeTranslation(PerkType::MaxAmmo), "perk-maxammo");
  EXPECT_EQ(SoldSight().GetTranslationLabel(PerkType::SpreadPerShot), "perk-spreadpershot");
}

TEST(WeaponAttachmentData, TranslatedTextsFallBackToTheAuthoredOnes) {
  const WeaponAttachmentData sight = SoldSight();
  // Knows the name's key only, so the description has to fall back to its authored text.
  const TranslationLookup german = [](std::string_view key) -> std::optional<std::string> {
    if (key == "att-scope") return "4x-Zielfernrohr";
    return std::nullopt;
  };
  EXPECT_EQ(sight.TranslatedFullName(german), "4x-Zielfernrohr");
  EXPECT_EQ(sight.TranslatedDescription(german), "Magnifies.");
  EXPECT_EQ(sight.TranslatedFullName({}), "4x Scope");
  EXPECT_TRUE(sight.IsSight());
  EXPECT_FALSE(sight.Physical());
}

TEST(AmmunitionData, UnlockedWhenBoughtOrNotSold) {
  AmmunitionData standard;
  standard.ID = 0;
  // No visual is set here, and the round is usable with nothing bought. The piercing round below
  // has one and needs its purchase.
  EXPECT_TRUE(standard.IsUnlocked({}));
  AmmunitionData piercing;
  piercing.ID = 2;
  piercing.visual = "shop-ammo-piercing";
  EXPECT_FALSE(piercing.IsUnlocked({}));
  EXPECT_FALSE(piercing.IsUnlocked(Bought(PurchaseType::Attachment, 2)));
  EXPECT_TRUE(piercing.IsUnlocked(Bought(PurchaseType::Ammo, 2)));
}

}  // namespace
}  // namespace brimhold
