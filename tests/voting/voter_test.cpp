/*
 * Checks the voter that other votes are built on: its wire form, how a leader is chosen, and how a
 * vote runs on three clients. Ballots are player properties that each client counts for itself,
 * and the master's end event closes the vote everywhere. The network tests cover changed ballots,
 * events from clients not entitled to send them, the start limit, and a master leaving in the
 * middle of a vote.
 */
#include <gtest/gtest.h>

#include "match/player_extensions.h"
#include "platform/log/log.h"
#include "voting_fixture.h"

namespace brimhold::testing {
namespace {

TEST(VoterWireForm, PairsRoundTripAndMalformedListsAreAbsent) {
  const std::vector<Voter::CallVoteData> entries{{"LevelName", Value()}, {"GameMode", Value(std::uint8_t{2})}};
  // A pair whose value is unset must survive the trip as well, so one entry carries data and the
  // other none.
  const auto read = Voter::ReadCallVoteData(Voter::Serialize(entries));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1].Property, "GameMode");
  EXPECT_EQ((*read)[1].Data, Value(std::uint8_t{2}));
  // The four forms are an empty list, a name without its partner, a name that is not a string, and
  // a value that is no list at all.
  for (const Value& bad : {Value(ValueArray{}), Value(ValueArray{"a"}), Value(ValueArray{1, "a"}), Value("a")})
    EXPECT_FALSE(Voter::ReadWinners(bad)) << bad.ToString();
}

TEST(VoterTally, TheLastEntryWithTheHighestCountLeads) {
  // Red and blue both have 2, and blue stands later, so blue leads. The same rule picks the last
  // entry when all counts are 0.
  const Voter::Tally tie{{Value("red"), 2}, {Value("blue"), 2}, {Value("green"), 1}};
  EXPECT_EQ(Voter::Leader(tie)->first, Value("blue"));
  const Voter::Tally zeros{{Value("red"), 0}, {Value("blue"), 0}};
  EXPECT_EQ(Voter::Leader(zeros)->first, Value("blue"));
  EXPECT_EQ(Voter::Leader({}), nullptr);
  // The value uns is accepted although it is not a candidate, and an empty candidate list accepts
  // anything.
  EXPECT_TRUE(Voter::IsValidVote(Value("uns"), {Value("red")}));
  EXPECT_TRUE(Voter::IsValidVote(Value(3), {}));
  EXPECT_FALSE(Voter::IsValidVote(Value("pink"), {Value("red")}));
}

class Voting : public VotingFixture {
protected:
  // The voters are added only after the host and the last joiner both list three players. A start
  // limit of 0 is used where the limit plays no part.
  void ThreeWithVoters(int startLimit = 0) {
    a_ = &Host("a", "Urban");
    b_ = &Guest("b", "Urban");
    c_ = &Guest("c", "Urban");
    ASSERT_TRUE(FramesUntil([&] { return c_->net->PlayerList().size() == 3 && a_->net->PlayerList().size() == 3; }));
    for (TestClient* c : All()) {
      AddTestVoter(*c, startLimit);
      RecordEnds(*c);
    }
  }
  std::vector<TestClient*> All() { return {a_, b_, c_}; }
  // Call this before indexing into the results, as it is what ensures each listed client has at
  // least one.
  bool EndedEverywhere(const std::vector<TestClient*>& clients) {
    for (TestClient* c : clients)
      if (ends_[c].empty()) return false;
    return true;
  }
  TestClient *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

TEST_F(Voting, AVoteStartedByOneIsCountedFromEachPlayerAndEndsAlikeEverywhere) {
  ThreeWithVoters();
  auto log = CaptureLog(*a_);
  EXPECT_TRUE(On(*a_, [](Voter& v) { return !v.CastVote("Color", Value("red")); }));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Cant vote right now! Trying to vote for property Color"));
  ASSERT_TRUE(StartColorVote(*b_));
  ASSERT_TRUE(FramesUntil([&] { return AllVoting(All()); }));
  EXPECT_FALSE(On(*a_, [](Voter& v) { return v.CastVote("Color", Value("pink")); }));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Invalid vote! \"pink\", Type: String"));
  EXPECT_FALSE(On(*a_, [](Voter& v) { return v.CastVote("Size", Value("big")); }));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Could not find property Size"));

  // Red gets its first vote first; blue later and then as many: the tie goes to blue.
  ASSERT_TRUE(Cast(*a_, "red"));
  // The pause lets a recount register red before blue exists. Tally entries keep that order, and
  // the tie at the end depends on it.
  Seconds(1.2);
  ASSERT_TRUE(Cast(*b_, "blue"));
  ASSERT_TRUE(Cast(*c_, "blue"));
  Seconds(0.5);
  ASSERT_TRUE(Cast(*c_, "red"));  // a change of mind counts once
  Seconds(0.5);
  // Red has a and c, blue has b. Had c's first ballot stayed, blue would still stand at 2.
  EXPECT_EQ(On(*c_, [](Voter& v) { return v.FindProperty("Color")->Votes; }),
            (Voter::Tally{{Value("red"), 2}, {Value("blue"), 1}}));
  // Moving c to uns leaves red and blue with one vote each, so the later entry, blue, wins.
  ASSERT_TRUE(Cast(*c_, "uns"));
  ASSERT_TRUE(FramesUntil([&] { return EndedEverywhere(All()); }, 400));
  for (TestClient* c : All()) {
    ASSERT_EQ(ends_[c].size(), 1u);
    EXPECT_EQ(ends_[c][0].winner, Value("blue")) << c->context.Name();
    EXPECT_TRUE(ends_[c][0].findWinners);
    EXPECT_FALSE(On(*c, [](Voter& v) { return v.IsVoting; }));
    // The ballot stays in the player's properties after the vote has ended.
    EXPECT_EQ(PlayerExtensions::GetProperty(c->net->LocalPlayer(), "Color", Value()), Value("uns"));
  }
}

TEST_F(Voting, ForgedEndsAndStartCountsFromANonMasterChangeNothing) {
  ThreeWithVoters(1);
  ASSERT_TRUE(StartColorVote(*b_));
  ASSERT_TRUE(FramesUntil([&] { return AllVoting(All()); }));
  auto log = CaptureLog(*a_);
  auto starterLog = CaptureLog(*b_);
  // Here c is neither the master nor the starter. It sends an end without winners, then a table of
  // start counts that sets its own and player 2's to zero, player 2 being b.
  c_->With([](NetworkService& n) {
    PropertyTable end;
    end.Set(Voter::FindWinnersCode, false);
    end.Set(Voter::InstanceCode, kTestVoter);
    n.RaiseEvent(EventCodes::VoteEnd, end, {ReceiverGroup::All, {}, EventCaching::DoNotCache});
    PropertyTable counts;
    counts.Set(std::string(Voter::InstanceVoterCode), kTestVoter);
    counts.Set(n.LocalActorNumber(), 0);
    counts.Set(std::int32_t{2}, 0);
    return n.RaiseEvent(EventCodes::SendAlreadyVotedData, counts, {ReceiverGroup::All, {}, EventCaching::DoNotCache});
  });
  Frames(20);
  EXPECT_TRUE(AllVoting(All()));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Corrupt network event 28 from player 3"));
  for (TestClient* c : All()) {
    // The end is still scheduled on each client, so the sent end event did not cancel the timer
    // either.
    EXPECT_TRUE(On(*c, [](Voter& v) { return v.IsInvoking(std::string(Voter::EndVotingMethod)); }));
    // With a limit of 1, b's single start uses it up. Had the zero been accepted, this would be
    // true.
    EXPECT_FALSE(On(*c, [&](Voter& v) { return v.CanVote(b_->net->LocalActorNumber()); }));
  }
  // A vote cast after those events still counts and wins, so the vote really went on.
  ASSERT_TRUE(Cast(*a_, "green"));
  ASSERT_TRUE(FramesUntil([&] { return EndedEverywhere(All()); }, 400));
  for (TestClient* c : All()) EXPECT_EQ(ends_[c][0].winner, Value("green"));

  // The start limit: b's second start is refused at home.
  Seconds(0.5);
  EXPECT_FALSE(StartColorVote(*b_));
  EXPECT_TRUE(starterLog->Contains(LogLevel::Error, "Tried to vote when past the limit!"));
}

TEST_F(Voting, TheNewMasterEndsTheVoteWhenDueOrAtOnceWhenOverdue) {
  ThreeWithVoters();
  ASSERT_TRUE(StartColorVote(*c_));
  ASSERT_TRUE(FramesUntil([&] { return AllVoting(All()); }));
  ASSERT_TRUE(Cast(*c_, "green"));
  // The host leaves during the vote, so b has to take over ending it, and c's ballot must survive
  // the change.
  a_->With([](NetworkService& n) { return n.LeaveRoom(); });
  ASSERT_TRUE(FramesUntil([&] { return b_->net->IsMasterClient(); }));
  EXPECT_TRUE(AllVoting({b_, c_}));
  ASSERT_TRUE(FramesUntil([&] { return EndedEverywhere({b_, c_}); }, 400));
  EXPECT_EQ(ends_[c_][0].winner, Value("green"));

  // Overdue: the new master's own end has already passed when the old master goes.
  ASSERT_TRUE(StartColorVote(*b_));
  ASSERT_TRUE(FramesUntil([&] { return AllVoting({b_, c_}); }));
  // Cancelling c's scheduled end puts it in the state of a client whose own end time has passed
  // without the vote being closed.
  On(*c_, [](Voter& v) {
    v.CancelInvoke(std::string(Voter::EndVotingMethod));
    return 0;
  });
  auto log = CaptureLog(*c_);
  b_->With([](NetworkService& n) { return n.LeaveRoom(); });
  // The limit of 40 frames is far below the 400 allowed for a normal end, so only an immediate end
  // on becoming master can pass.
  ASSERT_TRUE(FramesUntil([&] { return ends_[c_].size() == 2; }, 40));
  EXPECT_TRUE(log->Contains("Good thing we came in time!"));
}

}  // namespace
}  // namespace brimhold::testing
