/*
 * Checks how a player's health, weapon and team are packed into a value array and read back. Each
 * table row pairs an array with the result of TryGetValues and the three outputs expected from it,
 * and a separate test pins the layout that GetData produces. A refused array still sets the
 * outputs, to 100, 0 and RGF.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "net/player_data.h"

namespace brimhold {
namespace {

struct PlayerDataCase {
  std::string name;
  // The array handed to the reader, either built by GetData or written out by hand to break one
  // rule.
  ValueArray data;
  bool ok;
  float health;
  int weapon;
  Team team;
};

class PlayerDataRead : public ::testing::TestWithParam<PlayerDataCase> {};

TEST_P(PlayerDataRead, ValuesOrDefaults) {
  const PlayerDataCase& c = GetParam();
  // These starting values match no row's expectations, so an output that the call leaves unwritten
  // fails the test, in refused rows as well.
  float health = -1;
  int weapon = -7;
  Team team = Team::None;
  EXPECT_EQ(PlayerData::TryGetValues(c.data, health, weapon, team), c.ok);
  EXPECT_EQ(health, c.health);
  EXPECT_EQ(weapon, c.weapon);
  EXPECT_EQ(team, c.team);
}

INSTANTIATE_TEST_SUITE_P(
    Instantiation, PlayerDataRead,
    ::testing::Values(
        PlayerDataCase{"Built", PlayerData::GetData(75, 12, Team::Marines), true, 75, 12, Team::Marines},
        PlayerDataCase{"NoWeapon", PlayerData::GetData(100, -1, Team::All), true, 100, -1, Team::All},
        PlayerDataCase{"Empty", {}, false, 100, 0, Team::RGF},
        PlayerDataCase{"TooShort", {Value(50.0f), Value(std::int32_t{3})}, false, 100, 0, Team::RGF},
        PlayerDataCase{"HealthAsInteger",
                       {Value(std::int32_t{50}), Value(std::int32_t{3}), Value(std::int32_t{1})},
                       false,
                       100,
                       0,
                       Team::RGF},
        PlayerDataCase{"HealthNotANumber",
                       {Value(std::numeric_limits<float>::quiet_NaN()), Value(std::int32_t{1}), Value(std::int32_t{0})},
                       false,
                       100,
                       0,
                       Team::RGF},
        PlayerDataCase{"TeamOutOfRange",
                       {Value(100.0f), Value(std::int32_t{1}), Value(std::int32_t{40})},
                       false,
                       100,
                       0,
                       Team::RGF},
        PlayerDataCase{
            "WeaponAsByte", {Value(50.0f), Value(std::uint8_t{3}), Value(std::int32_t{1})}, false, 100, 0, Team::RGF}),
    [](const auto& param) { return param.param.name; });

TEST(PlayerDataLayout, HealthWeaponTeamInThatOrderAndType) {
  const ValueArray data = PlayerData::GetData(80.5f, 4, Team::Marines);
  ASSERT_EQ(data.size(), 3u);
  // Each slot is read with the exact type the reader demands: a health stored as an integer or a
  // weapon stored as a byte is refused.
  EXPECT_EQ(*data[0].As<float>(), 80.5f);
  EXPECT_EQ(*data[1].As<std::int32_t>(), 4);
  EXPECT_EQ(*data[2].As<std::int32_t>(), 1);
}

}  // namespace
}  // namespace brimhold
