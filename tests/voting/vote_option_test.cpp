/*
 * Connects vote rows to toggles and text labels on one client and checks that switching a toggle
 * casts a vote and that the labels follow the tally. A second client votes directly through its
 * voter, so the counts mix local and remote votes.
 */
#include <gtest/gtest.h>

#include "hud/vote_option.h"
#include "match/player_extensions.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "voting_fixture.h"

namespace brimhold::testing {
namespace {

class VoteOptions : public VotingFixture {};

TEST_F(VoteOptions, RowsCastWithTheirTogglesAndShowTheLiveCount) {
  TestClient& a = Host("a", "Urban");
  TestClient& b = Guest("b", "Urban");
  ASSERT_TRUE(FramesUntil([&] { return a.net->PlayerList().size() == 2 && b.net->PlayerList().size() == 2; }));
  AddTestVoter(a);
  AddTestVoter(b);
  // The group is declared before the toggles that point to it, and the rows after the widgets they
  // point to, so destruction in reverse order leaves no dangling pointer.
  UiToggleGroup group;
  UiToggle redToggle, blueToggle;
  redToggle.SetGroup(&group);
  blueToggle.SetGroup(&group);
  UiText redTally, blueTally;
  auto rows = b.With([&](NetworkService&) {
    return std::pair{std::make_unique<VoteOption>(V(b), "Color", Value("red"), &redToggle, &redTally),
                     std::make_unique<VoteOption>(V(b), "Color", Value("blue"), &blueToggle, &blueTally)};
  });
  auto log = CaptureLog(b);
  // No vote is running yet, so the cast is refused and the player is notified.
  EXPECT_FALSE(b.With([&](NetworkService&) { return rows.first->CastVote(true); }));
  EXPECT_TRUE(log->Contains("Notification: Voting failed!"));

  ASSERT_TRUE(StartColorVote(a));
  ASSERT_TRUE(FramesUntil([&] { return AllVoting({&a, &b}); }));
  EXPECT_EQ(redTally.text(), "0");
  ASSERT_TRUE(Cast(a, "red"));
  b.With([&](NetworkService&) {
    redToggle.SetIsOn(true);
    return 0;
  });
  EXPECT_EQ(redTally.text(), "1");  // b's own vote at once; a's with the next recount
  // Leaves time for a recount, which brings in a's vote.
  Seconds(1.2);
  EXPECT_EQ(redTally.text(), "2");
  b.With([&](NetworkService&) {
    blueToggle.SetIsOn(true);  // the group switches red off: blue's vote replaces it
    return 0;
  });
  // Red keeps a's vote and loses b's, so the total stays at two.
  EXPECT_EQ(redTally.text(), "1");
  EXPECT_EQ(blueTally.text(), "1");
  // The choice is kept as a single player property, so a new vote overwrites the old one.
  EXPECT_EQ(PlayerExtensions::GetProperty(b.net->LocalPlayer(), "Color", Value()), Value("blue"));
}

}  // namespace
}  // namespace brimhold::testing
