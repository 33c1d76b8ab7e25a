/*
 * Walks one player of an FFA match out of the play area and back, checking the countdown, its
 * message and the death that ends it. The fixture reads the ZoneManager inside a_'s own With call,
 * so the values are that client's. Both tests look half a second off the countdown's steps, so a
 * frame more or less does not change the expected number.
 */
#include <gtest/gtest.h>

#include "mode_match_fixture.h"
#include "modes/zone_manager.h"

namespace brimhold::testing {
namespace {

class PlayArea : public ModeMatch {
protected:
  void SetUp() override { SetUpIn(GameMode::FFA); }

  static constexpr Vec3 Outside{98.9f, 0, 50};  // on the ground, between the play area's edge and the wall
  static constexpr Vec3 Inside{60, 0, 50};

  std::string Text() {
    return a_->With([](NetworkService&) { return ZoneManager::Instance()->OutOfBoundsText(); });
  }
  int TimeLeft() {
    return a_->With([](NetworkService&) { return ZoneManager::Instance()->timeLeft; });
  }
  bool CountingDown() {
    return a_->With([](NetworkService&) { return ZoneManager::Instance()->IsCountingDown(); });
  }
  static constexpr int kSecond = 50;  // frames
};

TEST_F(PlayArea, LeavingCountsTenToZeroAndKillsOnTheStepAfter) {
  MoveTo(*a_, Outside);
  // 25 frames in, the count is still 10. Each further 50 frames again lands mid-second, so the
  // first pass of the loop reads 9 and the tenth reads 0.
  Frames(kSecond / 2);
  EXPECT_EQ(Text(), "Return to the battlefield: 10 seconds");
  for (int left = 9; left >= 0; --left) {
    Frames(kSecond);
    EXPECT_EQ(TimeLeft(), left);
    EXPECT_EQ(Text(), "Return to the battlefield: " + std::to_string(left) + " seconds");
    EXPECT_TRUE(deaths_[a_].empty());
  }
  Frames(kSecond);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  EXPECT_EQ(deaths_[a_].front(), Actor(*a_));
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(CountingDown());
}

TEST_F(PlayArea, ComingBackCancelsAndLeavingAgainStartsOver) {
  MoveTo(*a_, Outside);
  // 175 frames are three and a half seconds, so three steps have passed: 10 - 3 = 7.
  Frames(kSecond * 3 + kSecond / 2);
  EXPECT_EQ(TimeLeft(), 7);
  MoveTo(*a_, Inside);
  Frames(2);
  EXPECT_FALSE(CountingDown());
  EXPECT_EQ(Text(), "");
  // Longer than a whole countdown with its killing step, so one that was merely hidden would show
  // up as a death here.
  Frames(kSecond * 12);
  EXPECT_TRUE(deaths_[a_].empty());
  MoveTo(*a_, Outside);
  Frames(kSecond / 2);
  EXPECT_TRUE(CountingDown());
  EXPECT_EQ(TimeLeft(), 10);
  // Others are never told: the countdown is the local player's own.
  EXPECT_FALSE(b_->With([](NetworkService&) { return ZoneManager::Instance()->IsCountingDown(); }));
}

}  // namespace
}  // namespace brimhold::testing
