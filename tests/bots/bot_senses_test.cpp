#include "bots/bot_senses.h"

#include <gtest/gtest.h>

#include <vector>

namespace brimhold {
namespace {

const BotSkillFigures& Normal() { return FiguresOf(BotSkill::Normal); }

TEST(BotSenses, SeesWithinTheConeAndTheRange) {
  const struct {
    const char* what;
    Vec3 point;
    bool seen;
  } rows[] = {{"ahead", {0, 0, 20}, true},
              {"at the edge of the cone", {18, 0, 20}, true},
              {"beside", {20, 0, 0}, false},
              {"behind", {0, 0, -5}, false},
              {"too far", {0, 0, Normal().sightMetres + 1}, false}};
  for (const auto& row : rows) EXPECT_EQ(InView(Normal(), {}, 0, 0, row.point), row.seen) << row.what;
}

TEST(BotSenses, NoticesTheNearestItCanSeeOrHear) {
  const std::vector<Sighting> others = {{2, {0, 0, 30}, false},   // ahead, far
                                        {3, {0, 0, 10}, false},   // ahead, near, but behind a wall
                                        {4, {0, 0, -12}, true},   // behind, shooting
                                        {5, {0, 0, 15}, false}};  // ahead
  const auto notWall = [](const Sighting& s) { return s.actor != 3; };
  const Perception seen = Perceive(Normal(), {}, 0, 0, others, notWall);
  EXPECT_EQ(seen.actor, 4);  // heard, with nothing in between, and nearest of those that count
  ASSERT_TRUE(seen.heard);
  EXPECT_EQ(seen.heard->z, -12);

  const Perception quiet = Perceive(Normal(), {}, 0, 0, std::span(others).first(3).subspan(0, 2), notWall);
  EXPECT_EQ(quiet.actor, 2);
  EXPECT_FALSE(quiet.heard);

  const auto walls = [](const Sighting&) { return false; };
  const Perception blind = Perceive(Normal(), {}, 0, 0, others, walls);
  EXPECT_EQ(blind.actor, 0);
  EXPECT_TRUE(blind.heard);  // a shot behind a wall is still heard
}

TEST(BotSenses, ReactsAfterTheReactionTime) {
  BotReaction reaction(Normal());
  const float step = Normal().reactionSeconds / 4;
  EXPECT_FALSE(reaction.Notice(7, step));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(reaction.Notice(7, step * 0.99f));
  EXPECT_TRUE(reaction.Notice(7, step));
  EXPECT_FALSE(reaction.Notice(8, step));  // a new target: the wait starts over
  EXPECT_FALSE(reaction.Notice(0, step));
}

}  // namespace
}  // namespace brimhold
