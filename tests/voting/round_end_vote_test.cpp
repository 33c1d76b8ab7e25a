/*
 * Plays the vote at the end of a round across several clients on a real server. The host ends the
 * round, every client's voter opens, votes are cast per client, and the winning map and mode must
 * reach all of them. Client state is reached through With, which runs the code in that client's
 * context, and waits are polled because changes travel over the network. The last test needs no
 * server and checks how winners are turned into a map and a mode.
 */
#include <gtest/gtest.h>

#include <memory>

#include "match/round_timer.h"
#include "match/team_helper.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "voting/round_end_voter.h"
#include "voting_fixture.h"

namespace brimhold::testing {
namespace {

class RoundEndVote : public VotingFixture {
protected:
  // Instance() has to be looked up inside With so that it yields this client's voter. The result
  // is returned by value, so lists such as the candidates are copied out and can be used
  // afterwards.
  template <class F> auto OnVoter(TestClient& c, F f) {
    return c.With([&](NetworkService&) { return f(*RoundEndVoter::Instance()->GetVoter()); });
  }
  bool VotingEverywhere(const std::vector<TestClient*>& clients) {
    for (TestClient* c : clients)
      if (!OnVoter(*c, [](Voter& v) { return v.IsVoting; })) return false;
    return true;
  }
  void VoteFor(TestClient& c, const char* scene, GameMode mode) {
    // A fatal assertion needs a function returning void, and it leaves only this helper, not the
    // calling test. The mode is cast only if the map vote was accepted.
    ASSERT_TRUE(OnVoter(c, [&](Voter& v) {
      return v.CastVote("LevelName", Value(scene)) && v.CastVote("GameMode", Value(static_cast<std::uint8_t>(mode)));
    }));
  }
  void EndRound(TestClient& master) {
    master.With([](NetworkService&) {
      RoundTimer::Instance()->EndRound();
      return 0;
    });
  }
  bool PlayingIn(TestClient& c, const std::string& map) {
    return c.With([&](NetworkService&) {
      // The order matters: both instances are tested for null before the round phase is read, so
      // polling works while a scene is being changed.
      return SceneManager::Current().IsLoaded(map) && RoundEndVoter::Instance() && RoundTimer::Instance() &&
             RoundTimer::Instance()->RoundPhase == RoundState::Playing;
    });
  }
};

TEST_F(RoundEndVote, TheMajorityMapAndModeLoadOnEveryClient) {
  TestClient& a = Host("a", "Urban");
  TestClient& b = Guest("b", "Urban");
  TestClient& c = Guest("c", "Urban");
  std::vector<TestClient*> all{&a, &b, &c};
  // Votes are counted over the players known to a client, so the test waits until the first and
  // last to join both see all three.
  ASSERT_TRUE(FramesUntil([&] { return c.net->PlayerList().size() == 3 && a.net->PlayerList().size() == 3; }));
  // The offered maps are the room's own list.
  const auto candidates = OnVoter(a, [](Voter& v) { return v.FindProperty("LevelName")->Candidates; });
  ASSERT_EQ(candidates.size(), a.With([](NetworkService&) { return GameManager::GetRoomScenes().size(); }));

  EndRound(a);
  ASSERT_TRUE(FramesUntil([&] { return VotingEverywhere(all); }));
  // Two of three votes for Capital and TDM beat one for Downtown and FFA. The two properties are
  // voted on separately, though here the same two players agree on both.
  VoteFor(a, "Capital", GameMode::TDM);
  VoteFor(b, "Capital", GameMode::TDM);
  VoteFor(c, "Downtown", GameMode::FFA);
  ASSERT_TRUE(FramesUntil([&] { return PlayingIn(a, "Capital") && PlayingIn(b, "Capital") && PlayingIn(c, "Capital"); },
                          200, 1.0 / 3.0));
  // The mode follows with the master's writes.
  for (TestClient* client : all)
    EXPECT_TRUE(FramesUntil(
        [&] { return client->With([](NetworkService&) { return GameManager::CurrentGameMode(); }) == GameMode::TDM; },
        100))
        << client->context.Name();
  // The new round's scene runs no vote of its own.
  Seconds(2);
  EXPECT_FALSE(OnVoter(b, [](Voter& v) { return v.IsVoting; }));
}

TEST_F(RoundEndVote, AVoteNobodyCastsStillDrawsAMapAndAModeOnTheMaster) {
  TestClient& a = Host("a", "Urban");
  TestClient& b = Guest("b", "Urban");
  ASSERT_TRUE(FramesUntil([&] { return a.net->PlayerList().size() == 2 && b.net->PlayerList().size() == 2; }));
  // Logs belong to a client, so the capture is made inside a's context. Holding it by pointer lets
  // the test choose where it is destroyed.
  std::unique_ptr<LogCapture> log = a.With([](NetworkService&) { return std::make_unique<LogCapture>(); });
  EndRound(a);
  ASSERT_TRUE(FramesUntil([&] { return VotingEverywhere({&a, &b}); }));
  ASSERT_TRUE(FramesUntil([&] { return !VotingEverywhere({&a}); }, 200, 1.0 / 3.0));
  // With no votes there is no winner for either property, so each one draws its own random
  // candidate and logs it.
  EXPECT_TRUE(log->Contains("Getting random candidate: LevelName"));
  EXPECT_TRUE(log->Contains("Getting random candidate: GameMode"));
  // The capture must end in the context it was created in; left to the end of the test, it would
  // be destroyed outside With.
  a.With([&](NetworkService&) {
    log.reset();
    return 0;
  });
}

TEST_F(RoundEndVote, AVoteForTeamDeathmatchPutsEveryPlayerOnASide) {
  TestClient& a = Host("a", "Urban");
  TestClient& b = Guest("b", "Urban");
  TestClient& c = Guest("c", "Urban");
  std::vector<TestClient*> all{&a, &b, &c};
  ASSERT_TRUE(FramesUntil([&] { return c.net->PlayerList().size() == 3 && a.net->PlayerList().size() == 3; }));
  EndRound(a);
  ASSERT_TRUE(FramesUntil([&] { return VotingEverywhere(all); }));
  // A unanimous vote leaves no tie or random draw, so the result is the same on each run.
  for (TestClient* client : all) VoteFor(*client, "Downtown", GameMode::TDM);
  ASSERT_TRUE(
      FramesUntil([&] { return PlayingIn(a, "Downtown") && PlayingIn(b, "Downtown") && PlayingIn(c, "Downtown"); }, 200,
                  1.0 / 3.0));
  Seconds(2);
  // Every player's side, as each client sees it.
  for (TestClient* viewer : all)
    for (const RoomMember& member : viewer->net->PlayerList()) {
      // The side is read in the viewer's context, because each client holds its own view of the
      // others: three viewers times three members make nine checks.
      const Team side = viewer->With([&](NetworkService&) { return TeamHelper::GetTeam(&member); });
      // Team::None and Team::All both fail, as neither is a side in a team match.
      EXPECT_TRUE(side == Team::RGF || side == Team::Marines)
          << viewer->context.Name() << " sees " << member.NickName << " on " << ToString(side);
    }
}

TEST_F(RoundEndVote, AVoteStartedDuringPlayIsCancelledWithoutARoundChange) {
  TestClient& a = Host("a", "Urban");
  TestClient& b = Guest("b", "Urban");
  ASSERT_TRUE(FramesUntil([&] { return a.net->PlayerList().size() == 2 && b.net->PlayerList().size() == 2; }));
  // The vote is started by the guest in mid-round, without a round having ended.
  ASSERT_TRUE(OnVoter(b, [](Voter& v) { return v.StartVote({{"LevelName", Value()}, {"GameMode", Value()}}); }));
  ASSERT_TRUE(FramesUntil([&] { return OnVoter(b, [](Voter& v) { return v.IsVoting; }); }));
  // The vote has to close by itself, since nobody casts or stops it here.
  ASSERT_TRUE(FramesUntil([&] { return !OnVoter(b, [](Voter& v) { return v.IsVoting; }); }, 30));
  EXPECT_FALSE(OnVoter(a, [](Voter& v) { return v.IsVoting; }));
  Seconds(1);
  // The extra second gives a wrongly triggered map change time to show before the map and round
  // phase are checked.
  EXPECT_TRUE(PlayingIn(b, "Urban"));
}

TEST(RoundEndChoiceRead, AMissingOrUnusableWinnerIsARandomCandidate) {
  Voter voter;
  // One candidate per property makes the random draw predictable.
  voter.RegisterProperty({"LevelName", {Value("Capital")}, {}});
  voter.RegisterProperty({"GameMode", {Value(std::uint8_t{3})}, {}});
  // Overpass is not among the registered candidates and is still taken: a usable winner is not
  // checked against the list.
  const RoundEndChoice voted =
      ReadRoundEndChoice(voter, {{"LevelName", Value("Overpass")}, {"GameMode", Value(std::uint8_t{1})}});
  EXPECT_EQ(voted.scene, "Overpass");
  EXPECT_EQ(voted.mode, GameMode::TDM);
  const RoundEndChoice fallback =
      ReadRoundEndChoice(voter, {{"LevelName", Value("")}, {"GameMode", Value(std::uint8_t{200})}});
  EXPECT_EQ(fallback.scene, "Capital");
  // 200 names no game mode, so the only candidate, 3, is used, which is GunGame.
  EXPECT_EQ(fallback.mode, GameMode::GunGame);
  // No winners at all leads to the same fallback as an unusable one.
  EXPECT_EQ(ReadRoundEndChoice(voter, {}).scene, "Capital");
}

}  // namespace
}  // namespace brimhold::testing
