#include "rules/scoring.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

TEST(Scoring, AHeadshotKillScoresInPlaceOfAPlainOne) {
  EXPECT_EQ(Scoring::KillPoints(false), Scoring::PointsPerKill);
  EXPECT_EQ(Scoring::KillPoints(true), Scoring::PointsPerHeadshot);
  EXPECT_GT(Scoring::PointsPerHeadshot, Scoring::PointsPerKill);
}

TEST(Scoring, TheKillOnTheLadderLastWeaponCompletesIt) {
  const struct {
    int kills, ladderLength;
    bool stepAhead;
  } cases[] = {{0, 3, true}, {1, 3, true}, {2, 3, false}, {5, 3, false}, {0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kills << " of " << c.ladderLength);
    EXPECT_EQ(Scoring::StepAhead(c.kills, c.ladderLength), c.stepAhead);
    EXPECT_EQ(Scoring::CompletesLadder(c.kills, c.ladderLength), !c.stepAhead);
  }
}

}  // namespace
}  // namespace brimhold
