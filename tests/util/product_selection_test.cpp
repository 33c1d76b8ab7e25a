/*
 * Checks the statistics computed over a set of product values, through the overload that reads a
 * member from each item and the one that takes finished values, including one value and none.
 */
#include "util/product_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace brimhold::utility {
namespace {

constexpr float Lowest = std::numeric_limits<float>::lowest();

TEST(GetProductSelectionData, StatisticsOfTheKeptValues) {
  struct Gun {
    float damage;
  };
  // The lowest float and NaN are left out of the values and of the statistics; either would ruin
  // the mean and the minimum.
  const std::map<int, Gun> guns{{1, {10}}, {2, {20}}, {3, {Lowest}}, {4, {30}}, {5, {NAN}}};
  const auto data = GetProductSelectionData(
      guns, "Damage", [](const Gun& g) { return g.damage; }, SliderValueType::Standard, true);
  EXPECT_EQ(data.label, "Damage");
  EXPECT_EQ(data.values, (std::map<int, float>{{1, 10}, {2, 20}, {4, 30}}));
  EXPECT_FLOAT_EQ(data.mean, 20);
  EXPECT_FLOAT_EQ(data.min, 10);
  EXPECT_FLOAT_EQ(data.max, 30);
  // This is the sample deviation: squared differences 100 + 0 + 100, divided by 3 - 1, give 100
  // and a root of 10. Dividing by 3 would give about 8.16.
  EXPECT_FLOAT_EQ(data.sd, 10);
  EXPECT_EQ(data.fillType, SliderValueType::Standard);
  EXPECT_TRUE(data.reverse);
}

TEST(GetProductSelectionData, FewerThanTwoValuesHaveNoDeviation) {
  const auto one = GetProductSelectionData({{7, -4.0f}, {8, Lowest}}, "Range", SliderValueType::Linear, false);
  EXPECT_EQ(one.sd, 0);
  EXPECT_EQ(one.mean, -4);
  EXPECT_EQ(one.min, -4);
  EXPECT_EQ(one.max, -4);

  const auto none = GetProductSelectionData({}, "Range", SliderValueType::Linear, false);
  EXPECT_TRUE(none.values.empty());
  EXPECT_EQ(none.sd, 0);
  EXPECT_EQ(none.mean, 0);
  EXPECT_EQ(none.min, 0);
  EXPECT_EQ(none.max, 0);
}

}  // namespace
}  // namespace brimhold::utility
