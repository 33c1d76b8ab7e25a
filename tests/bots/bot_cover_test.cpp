// Where a hurt or reloading bot runs: out of the enemy's sight, near its goal.

#include "bots/bot_cover.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

TEST(BotCover, TakenWhileReloadingOrHurt) {
  const struct {
    float health;
    bool reloading;
    bool wanted;
  } cases[] = {{100, false, false}, {41, false, false}, {39, false, true}, {100, true, true}, {0, false, true}};
  for (const auto& c : cases)
    EXPECT_EQ(WantsCover(c.health, 100, c.reloading), c.wanted) << c.health << " " << c.reloading;
}

// The enemy stands at -x and sees every point with x < 5 (a wall runs along x = 5).
TEST(BotCover, TheHiddenPointNearestTheGoal) {
  const auto seen = [](Vec3 point) { return point.x < 5; };
  const Vec3 feet{0, 0, 0}, goal{0, 0, 40};
  const std::vector<Vec3> candidates = {{-4, 0, 0}, {8, 0, 0}, {6, 0, 6}, {6, 0, -6}, {2, 0, 10}};
  const std::optional<Vec3> cover = ChooseCover(candidates, feet, goal, seen);
  ASSERT_TRUE(cover);
  // {2, 0, 10} is nearer the goal but in sight; {8, 0, 0} is hidden but farther from it.
  EXPECT_EQ(*cover, (Vec3{6, 0, 6}));
  EXPECT_FALSE(ChooseCover({{-4, 0, 0}, {2, 0, 10}}, feet, goal, seen));
  EXPECT_FALSE(ChooseCover({}, feet, goal, seen));
}

}  // namespace
}  // namespace brimhold
