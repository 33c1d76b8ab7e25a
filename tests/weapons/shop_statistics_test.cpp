/*
 * Feeds small hand-made attachment, ammunition and weapon maps to the shop statistics functions
 * and checks the rows that come back: a label, one value per item id, a range and a reverse flag.
 * The tests build their own records and share no state, so they need no catalogue and can run in
 * any order.
 */
#include "weapons/shop_statistics.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

using PerkType = WeaponAttachmentData::PerkType;

WeaponAttachmentData WithPerks(int id, std::vector<WeaponAttachmentData::Perk> perks) {
  WeaponAttachmentData data;
  data.id = id;
  data.perks = std::move(perks);
  return data;
}

TEST(ShopStatistics, AttachmentRowsSkipHiddenPerksAndMissingValues) {
  // Zoom is there to show that a perk type can be left out of the rows, and attachment 3 has no
  // perks so that it has to be absent from the values instead of appearing as zero.
  const std::map<int, WeaponAttachmentData> attachments = {
      {1, WithPerks(1, {{PerkType::Recoil, 0.8f}, {PerkType::Zoom, 0.5f}})},
      {2, WithPerks(2, {{PerkType::Recoil, 0.6f}})},
      {3, WithPerks(3, {})}};
  const std::vector<ShopAttributeData> rows = AttachmentShopStatistics(attachments);
  std::vector<std::string> labels;
  for (const ShopAttributeData& row : rows) labels.push_back(row.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"perk-damage", "perk-bulletspeed", "perk-maxspread", "perk-basespread",
                                              "perk-spreadpershot", "perk-firerate", "perk-maxammo", "perk-reloadtime",
                                              "perk-recoil"}));
  // The labels were compared in order, so the last row is known to be recoil and the first to be
  // damage.
  const ShopAttributeData& recoil = rows.back();
  EXPECT_EQ(recoil.values, (std::map<int, float>{{1, 0.8f}, {2, 0.6f}}));
  EXPECT_FLOAT_EQ(recoil.min, 0.6f);
  EXPECT_FLOAT_EQ(recoil.max, 0.8f);
  EXPECT_EQ(recoil.fillType, SliderValueType::Fixed);
  EXPECT_FALSE(recoil.reverse);
  // None of the attachments has a damage perk, yet the row is still returned, with an empty value
  // map.
  EXPECT_TRUE(rows.front().values.empty());
}

TEST(ShopStatistics, AmmunitionRows) {
  AmmunitionData piercing;
  piercing.ID = 2;
  piercing.DamageMultiplier = 0.9f;
  piercing.MaxPenetration = 2.0f;
  const std::vector<ShopAttributeData> rows = AmmunitionShopStatistics({{2, piercing}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, "damage");
  EXPECT_EQ(rows[0].values.at(2), 0.9f);
  EXPECT_FALSE(rows[0].reverse);
  EXPECT_EQ(rows[1].label, "max-penetration");
  EXPECT_EQ(rows[1].values.at(2), 2.0f);
  EXPECT_TRUE(rows[1].reverse);
}

TEST(ShopStatistics, WeaponRowsFromTheTemplates) {
  WeaponTemplateData rifle;
  rifle.WeaponID = 20;
  rifle.damage = 25.0f;
  rifle.fireRate = 0.1f;
  rifle.magazine.reloadTime = 2.5f;
  rifle.spread.hipBaseSpread = 0.1f;
  rifle.spread.hipMaxSpread = 1.5f;
  rifle.spread.hipSpreadPerShot = 0.3f;
  rifle.spread.aimedAccuracyDivisor = 4.0f;
  rifle.spread.runAccuracyMultiplier = 2.0f;
  const std::vector<ShopAttributeData> rows = WeaponShopStatistics({{20, WeaponData(rifle, 0)}});
  std::map<std::string, std::pair<float, bool>> byLabel;
  // at() throws if a row lacks weapon 20. Keying by label gives up the row order and merges equal
  // labels, so the size below counts distinct labels.
  for (const ShopAttributeData& row : rows) byLabel[row.label] = {row.values.at(20), row.reverse};
  EXPECT_EQ(byLabel.size(), 6u);
  EXPECT_FLOAT_EQ(byLabel["fire-rate"].first, 0.1f);
  EXPECT_FLOAT_EQ(byLabel["reload-time"].first, 2.5f);
  // Base plus maximum hip spread, 0.1 + 1.5 = 1.6; the aimed figure divides that by 4 to give 0.4.
  EXPECT_FLOAT_EQ(byLabel["hip-accuracy"].first, 1.6f);
  EXPECT_FLOAT_EQ(byLabel["aim-accuracy"].first, 0.4f);
  EXPECT_FLOAT_EQ(byLabel["damage"].first, 25.0f);
  // Damage divided by the time between shots: 25 / 0.1 = 250.
  EXPECT_FLOAT_EQ(byLabel["dps"].first, 250.0f);
  EXPECT_TRUE(byLabel["fire-rate"].second);
  EXPECT_FALSE(byLabel["dps"].second);
}

}  // namespace
}  // namespace brimhold
