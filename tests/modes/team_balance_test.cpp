#include "modes/team_balance.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

TEST(TeamBalance, ANewcomerJoinsTheSmallerSideAndTheDrawDecidesATie) {
  EXPECT_EQ(BalancedSide(2, 1, 0.0f), Team::Marines);  // two on RGF, one on Marines
  EXPECT_EQ(BalancedSide(0, 3, 1.0f), Team::RGF);
  EXPECT_EQ(BalancedSide(0, 0, 0.5f), Team::RGF);
  EXPECT_EQ(BalancedSide(0, 0, 0.51f), Team::Marines);
  EXPECT_EQ(BalancedSide(4, 4, 1.0f), Team::Marines);
}

TEST(TeamBalance, OnlyTheLastOfTheLargerSideMovesAndOnlyWhenTwoApart) {
  const std::vector<SidedPlayer> even{{1, Team::RGF}, {2, Team::Marines}, {3, Team::RGF}, {4, Team::None}};
  for (int actor : {1, 2, 3, 4}) EXPECT_FALSE(MovesToBalance(even, actor));
  const std::vector<SidedPlayer> apart{{1, Team::RGF}, {5, Team::RGF}, {3, Team::RGF}, {2, Team::Marines}};
  EXPECT_TRUE(MovesToBalance(apart, 5));
  for (int actor : {1, 2, 3}) EXPECT_FALSE(MovesToBalance(apart, actor));
  // Nobody on one side at all: the last of the other side moves over.
  const std::vector<SidedPlayer> oneSided{{7, Team::Marines}, {8, Team::Marines}};
  EXPECT_TRUE(MovesToBalance(oneSided, 8));
  EXPECT_FALSE(MovesToBalance(oneSided, 7));
  EXPECT_FALSE(MovesToBalance({}, 1));
}

}  // namespace
}  // namespace brimhold
