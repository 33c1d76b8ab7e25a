#include "net/player_data.h"

#include <gtest/gtest.h>

#include <limits>

namespace brimhold {
namespace {

TEST(PlayerData, ReadsWhatItWritesAndDefaultsAnythingElse) {
  float health = 0;
  int weapon = 0;
  Team team = Team::None;
  ASSERT_TRUE(PlayerData::TryGetValues(PlayerData::GetData(80, 12, Team::All), health, weapon, team));
  EXPECT_EQ(health, 80);
  EXPECT_EQ(weapon, 12);
  EXPECT_EQ(team, Team::All);

  const ValueArray bad[] = {
      {},
      {Value(100.0f), Value(std::int32_t{1})},
      {Value(std::int32_t{100}), Value(std::int32_t{1}), Value(std::int32_t{0})},
      {Value(std::numeric_limits<float>::quiet_NaN()), Value(std::int32_t{1}), Value(std::int32_t{0})},
      {Value(100.0f), Value(std::int32_t{1}), Value(std::int32_t{40})},
  };
  for (const ValueArray& data : bad) {
    EXPECT_FALSE(PlayerData::TryGetValues(data, health, weapon, team)) << Value(data).ToString();
    EXPECT_EQ(health, 100);
    EXPECT_EQ(weapon, 0);
    EXPECT_EQ(team, Team::RGF);
  }
}

}  // namespace
}  // namespace brimhold
