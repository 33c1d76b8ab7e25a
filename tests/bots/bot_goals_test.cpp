/*
 * Checks where ChooseGoal sends a bot, and whether it holds there, on a small map built in memory.
 * The inputs carry the mode, the team, what was heard and the flag state; the tests change one of
 * these at a time and look at the goal that comes back.
 */
#include "bots/bot_goals.h"

#include <gtest/gtest.h>

#include "bots/bot_flags.h"
#include "platform/math/random.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

// The bases lie at x = -50 and x = 50 and the spawn points at 10, 20 and 30, so the x of a goal
// alone tells which place was chosen.
MapData TwoBases() {
  MapData map;
  map.spawnPoints = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
  map.flagBases = {{"RGF", {-50, 0, 0}}, {"Marines", {50, 0, 0}}};
  return map;
}

// A flag state the test sets by hand. Only the RGF flag can move or leave its base; the other one
// stays at x = 50.
class Flags final : public IBotFlags {
public:
  std::optional<Vec3> FlagPosition(Team team) const override {
    return team == Team::RGF ? rgf : std::optional<Vec3>(Vec3{50, 0, 0});
  }
  bool FlagAtBase(Team team) const override { return team != Team::RGF || rgfHome; }
  bool LocalPlayerCarriesFlag() const override { return carrying; }
  std::optional<Vec3> rgf = Vec3{-50, 0, 0};
  bool rgfHome = true, carrying = false;
};

TEST(BotGoals, HuntThroughSpawnsOrWhatWasHeard) {
  const MapData map = TwoBases();
  SeededRandom random(4);
  BotGoalInputs inputs;
  // The choice is random, so several draws are checked, and each must be one of the three spawn
  // points.
  for (int i = 0; i < 10; ++i) {
    const BotGoal goal = ChooseGoal(map, inputs, random);
    EXPECT_EQ(goal.position.y, 0);
    EXPECT_TRUE(goal.position.x == 10 || goal.position.x == 20 || goal.position.x == 30);
    EXPECT_GT(goal.holdSeconds, 0);  // and holds there
  }
  inputs.heard = Vec3{1, 2, 3};
  EXPECT_EQ(ChooseGoal(map, inputs, random).position.z, 3);
  inputs.heard.reset();
  inputs.mode = GameMode::GunGame;
  EXPECT_EQ(ChooseGoal(map, inputs, random).holdSeconds, 0);  // gun game just fights
}

TEST(BotGoals, CaptureTheFlag) {
  const MapData map = TwoBases();
  SeededRandom random(4);
  Flags flags;
  // The two bots differ only in the third value, 1 or 3, and that alone makes one attack and the
  // other defend.
  BotGoalInputs attacker{GameMode::CTF, Team::RGF, 1, std::nullopt, &flags};
  BotGoalInputs defender{GameMode::CTF, Team::RGF, 3, std::nullopt, &flags};
  EXPECT_EQ(ChooseGoal(map, attacker, random).position.x, 50);   // the other team's flag
  EXPECT_EQ(ChooseGoal(map, defender, random).position.x, -50);  // home, and hold it
  EXPECT_GT(ChooseGoal(map, defender, random).holdSeconds, 0);
  flags.carrying = true;
  EXPECT_EQ(ChooseGoal(map, attacker, random).position.x, -50);  // carried back home
  flags.carrying = false;
  // Both fields change together: the flag is away from its base, and z = 7 is a place that no base
  // or spawn point has.
  flags.rgfHome = false;
  flags.rgf = Vec3{5, 0, 7};
  EXPECT_EQ(ChooseGoal(map, defender, random).position.z, 7);  // after the own flag, to return it
  attacker.flags = nullptr;
  EXPECT_EQ(ChooseGoal(map, attacker, random).position.x, 50);  // no flag state: the bases
}

}  // namespace
}  // namespace brimhold
