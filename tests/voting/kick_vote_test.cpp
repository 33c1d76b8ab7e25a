/*
 * Runs kick votes between several connected clients in one room, from the call through the ballots
 * to the removal of the player. The fixture gathers the clients, moves the last round change far
 * enough back that calls are allowed, and records how each vote ended on each client. The tests
 * then cover a successful kick, votes that fail for lack of yes ballots, late joiners, the start
 * limit and cooldown, and a start event with bad data.
 */
#include <gtest/gtest.h>

#include "match/room_extensions.h"
#include "platform/log/log.h"
#include "voting/kick_voter.h"
#include "voting_fixture.h"

namespace brimhold::testing {
namespace {

class KickVote : public VotingFixture {
protected:
  // The first name hosts and the rest join. It must run before the other helpers, since those act
  // on the clients' own KickVoter, and listeners are attached only at the end.
  void InUrban(const std::vector<std::string>& names) {
    players_.clear();
    players_.push_back(&Host(names[0], "Urban"));
    for (std::size_t i = 1; i < names.size(); ++i) players_.push_back(&Guest(names[i], "Urban"));
    ASSERT_TRUE(FramesUntil([&] {
      // Waiting for equal lists everywhere matters because actor numbers and minimum votes depend
      // on who is known to be in the room.
      for (TestClient* c : players_)
        if (c->net->PlayerList().size() != names.size()) return false;
      return true;
    }));
    // The round change's cooldown lies long behind.
    players_[0]->With([](NetworkService& n) {
      // The stamp is in milliseconds, so 61'000 puts the round's end 61 seconds back, just beyond
      // the 60 second cooldown.
      return RoomExtensions::SetProperty("1end", static_cast<std::int32_t>(n.ServerTimestamp() - 61'000));
    });
    Frames(5);
    for (TestClient* c : players_) RecordKicks(*c);
  }
  // The call runs inside the given client's context, so Instance() gives that client's voter and
  // not another's.
  template <class F> auto Kicks(TestClient& c, F f) {
    return c.With([&](NetworkService&) { return f(*KickVoter::Instance()); });
  }
  // Results are stored per client in the order the votes end, so index 0 is the first vote and
  // index 1 the second. The returned handle is kept in the fixture's list so the subscription
  // lasts through the test.
  void RecordKicks(TestClient& c) {
    listeners_.push_back(Kicks(c, [&](KickVoter& k) {
      return k.OnVoteEnd.Add([this, &c](const RoomMember*, bool kicked) { kicked_[&c].push_back(kicked); });
    }));
  }
  bool Call(TestClient& c, TestClient& target, KickReason reason = KickReason::Rude) {
    return Kicks(c, [&](KickVoter& k) { return k.CallVote(target.net->LocalActorNumber(), reason); });
  }
  bool VoteKick(TestClient& c, bool kick) {
    return Kicks(c, [&](KickVoter& k) { return k.GetVoter()->CastVote(KickVoter::VoteKickProperty, Value(kick)); });
  }
  bool Voting(TestClient& c) {
    return Kicks(c, [](KickVoter& k) { return k.GetVoter()->IsVoting; });
  }
  // Pass a higher count when earlier votes are already recorded. Checking this first also makes
  // the later indexing into the results valid.
  bool EndedOn(TestClient& c, std::size_t count = 1) { return kicked_[&c].size() >= count; }

  std::vector<TestClient*> players_;
  std::map<TestClient*, std::vector<bool>> kicked_;
};

TEST_F(KickVote, AYesVoteOfThreePlayersKicksAndTheKickedPlayerIsRefusedOnRejoin) {
  InUrban({"a", "b", "evil"});
  TestClient &a = *players_[0], &b = *players_[1], &evil = *players_[2];
  // With three players one yes is enough, which is why b's single ballot below decides the vote.
  EXPECT_EQ(Kicks(a, [](KickVoter&) { return KickVoter::GetMinVotes(); }), 1);
  auto log = CaptureLog(a);
  Kicks(a, [&](KickVoter& k) {
    // This only brings up the confirmation question. No vote starts from it, as the starter
    // checked later is b, who calls one directly.
    k.KickPlayer(evil.net->LocalActorNumber(), KickReason::Rude);
    return 0;
  });
  EXPECT_TRUE(log->Contains("Confirm: voteconfirm <color=red>evil</color>?"));
  ASSERT_TRUE(Call(b, evil, KickReason::Cheating));
  // The target must see the vote too, so the wait includes the player being voted on.
  ASSERT_TRUE(FramesUntil([&] { return Voting(a) && Voting(evil); }));
  EXPECT_EQ(Kicks(a, [](KickVoter& k) { return k.voteStarter; }), b.net->LocalActorNumber());
  ASSERT_TRUE(VoteKick(b, true));
  // The kick comes only after the vote has run its course, hence the larger frame limit.
  ASSERT_TRUE(FramesUntil([&] { return evil.recorder.Saw("Disconnected"); }, 1200));
  EXPECT_EQ(evil.recorder.lastCause, DisconnectCause::DisconnectByServerLogic);
  ASSERT_TRUE(FramesUntil([&] { return EndedOn(a) && EndedOn(b); }));
  EXPECT_TRUE(kicked_[&a][0]);
  EXPECT_TRUE(Kicks(b, [](KickVoter& k) { return k.WasKicked("evil"); }));

  // Back through the main menu: the master closes the connection again.
  evil.recorder.log.clear();
  evil.With([](NetworkService& n) { return n.ConnectUsingSettings(n.Settings()); });
  ASSERT_TRUE(FramesUntil([&] { return evil.net->InLobby() || evil.net->InRoom(); }));
  // The client may already be back in the room, in which case a second join would be wrong, so it
  // is skipped.
  evil.With([](NetworkService& n) { return n.InRoom() || n.JoinRoom(kRoom); });
  ASSERT_TRUE(FramesUntil([&] { return evil.recorder.Saw("Disconnected"); }));
  EXPECT_EQ(a.net->PlayerList().size(), 2u);
}

TEST_F(KickVote, AVoteWithoutBallotsKicksNobodyEvenAfterAnEarlierVoteLeftItsCounts) {
  InUrban({"a", "b"});
  TestClient &a = *players_[0], &b = *players_[1];
  // Two players give a minimum of 0. The result therefore cannot rest on the minimum alone: a vote
  // with no ballots would otherwise count as passed.
  EXPECT_EQ(Kicks(a, [](KickVoter&) { return KickVoter::GetMinVotes(); }), 0);
  // A first vote, decided no by the only ballot.
  ASSERT_TRUE(Call(a, b));
  ASSERT_TRUE(FramesUntil([&] { return Voting(b); }));
  ASSERT_TRUE(VoteKick(b, false));
  ASSERT_TRUE(FramesUntil([&] { return EndedOn(a) && EndedOn(b); }, 1200));
  EXPECT_FALSE(kicked_[&a][0]);

  // A late joiner gets the second vote and the start counts; nobody votes, nobody goes.
  a.With([](NetworkService& n) {
    // Every vote starts a new cooldown, so the stamp is moved back again before b may call the
    // second one.
    return RoomExtensions::SetProperty("1end", static_cast<std::int32_t>(n.ServerTimestamp() - 61'000));
  });
  Frames(5);
  ASSERT_TRUE(Call(b, a));
  ASSERT_TRUE(FramesUntil([&] { return Voting(a) && Voting(b); }));
  TestClient& late = Guest("late", "Urban");
  RecordKicks(late);
  ASSERT_TRUE(FramesUntil([&] { return Voting(late); }));
  // Neither a nor b may start again, as each has used a start: a the first vote, b the second. The
  // late joiner saw neither start, so it must have been told the counts.
  EXPECT_FALSE(Kicks(late, [&](KickVoter& k) { return k.GetVoter()->CanVote(a.net->LocalActorNumber()); }));
  EXPECT_FALSE(Kicks(late, [&](KickVoter& k) { return k.GetVoter()->CanVote(b.net->LocalActorNumber()); }));
  // The joiner gets the time that remains, not a vote that is about to close.
  EXPECT_GT(Kicks(late, [](KickVoter& k) { return k.GetVoter()->TimeLeft(); }), 13);
  // Client a already holds the first result, so it is asked for two, while the late joiner has
  // seen only this vote.
  ASSERT_TRUE(FramesUntil([&] { return EndedOn(late) && EndedOn(a, 2); }, 1200));
  EXPECT_FALSE(kicked_[&late][0]);
  EXPECT_FALSE(kicked_[&a][1]);
  EXPECT_TRUE(a.net->InRoom());
  Frames(10);  // the master's cooldown stamp on its way

  // The start limit and the cooldown that follows every vote.
  EXPECT_EQ(Kicks(b, [&](KickVoter& k) { return k.KickRefusal(a.net->LocalActorNumber()); }), "err_votelimit");
  // The checks have an order: b is in the same cooldown but hears of the limit first, and an
  // unknown player number is reported even while the cooldown runs.
  EXPECT_EQ(Kicks(late, [&](KickVoter& k) { return k.KickRefusal(a.net->LocalActorNumber()); }), "err_nocool: 60");
  EXPECT_EQ(Kicks(late, [&](KickVoter& k) { return k.KickRefusal(9999); }), "err_noplayer");
}

TEST_F(KickVote, AReasonPastTheLastIsCorruptAndEndsTheVoteWithoutResult) {
  InUrban({"a", "b"});
  TestClient &a = *players_[0], &b = *players_[1];
  auto log = CaptureLog(a);
  // The event is raised directly, because CallVote takes a KickReason and this needs a raw number
  // outside it. The table has the same nesting as a real start: the vote's own data inside the
  // voter's envelope.
  b.With([&](NetworkService& n) {
    PropertyTable data;
    data.Set(KickVoter::KickeeData, a.net->LocalActorNumber());
    data.Set(KickVoter::ReasonData, std::uint8_t{7});
    PropertyTable start;
    start.Set(Voter::DataCode, Voter::Serialize(std::vector<Voter::CallVoteData>{{KickVoter::VoteKickProperty, data}}));
    start.Set(Voter::InstanceCode, KickVoter::instanceID);
    start.Set(Voter::TimeStartedCode, n.ServerTimestamp());
    return n.RaiseEvent(EventCodes::VoteStart, start, {ReceiverGroup::All, {}, EventCaching::DoNotCache});
  });
  ASSERT_TRUE(FramesUntil([&] { return EndedOn(a) && EndedOn(b); }));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Voting data corrupt!"));
  // The vote is reported as ended without a kick, so listeners waiting for a result are released
  // and the target stays.
  EXPECT_FALSE(kicked_[&a][0]);
  EXPECT_FALSE(Voting(a));
  EXPECT_TRUE(b.net->InRoom());
}

}  // namespace
}  // namespace brimhold::testing
