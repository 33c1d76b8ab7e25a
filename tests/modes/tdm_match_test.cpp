/*
 * Checks team scoring, changes of side and the evening out of sides with several clients in one
 * room. The TDMMatch tests start from three deployed players, two on one side and one on the
 * other, while TeamSides hosts its own room and lets players join and leave. Scores and sides
 * travel over the network, so the tests poll with FramesUntil, and then let more frames pass where
 * a further change would be wrong.
 */
#include <gtest/gtest.h>

#include "match/room_extensions.h"
#include "mode_match_fixture.h"

namespace brimhold::testing {
namespace {

class TDMMatch : public ModeMatch {
protected:
  void SetUp() override { SetUpIn(GameMode::TDM); }

  int Score(TestClient& viewer, Team side) {
    return viewer.With([&](NetworkService&) { return RoomExtensions::GetTeamScore(side); });
  }
  bool EveryoneSees(int rgf, int marines) {
    for (TestClient* client : All())
      if (Score(*client, Team::RGF) != rgf || Score(*client, Team::Marines) != marines) return false;
    return true;
  }
};

TEST_F(TDMMatch, EveryDeathScoresForTheOtherSideSuicidesIncludedAndTheRoundChangeClearsThem) {
  const Team sideOfB = SideOf(*a_, *b_);
  ASSERT_TRUE(TeamHelper::PartOfTeam(sideOfB));
  Hit(*a_, *b_, 100);
  // The point goes to the side opposite the victim, whatever side a_ is on: b_ on RGF gives 0 to
  // 1, b_ on Marines 1 to 0.
  const bool bWasRGF = sideOfB == Team::RGF;
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSees(bWasRGF ? 0 : 1, bWasRGF ? 1 : 0); }));

  const Team sideOfC = SideOf(*a_, *c_);
  Suicide(*c_);
  // Starts from the score after the first death and adds one for the side opposite c_. With b_ on
  // RGF and c_ on Marines that is 0 to 1, then 1 to 1, and the expected winner is "Nobody".
  int rgf = bWasRGF ? 0 : 1;
  int marines = bWasRGF ? 1 : 0;
  (sideOfC == Team::RGF ? marines : rgf) += 1;
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSees(rgf, marines); }));
  Frames(10);
  EXPECT_TRUE(EveryoneSees(rgf, marines));  // each death once, by the master alone
  const std::string expected = rgf > marines ? "Russian Ground Forces" : marines > rgf ? "Marines" : "Nobody";
  EXPECT_EQ(a_->With([](NetworkService&) { return GameManager::Instance()->GetWinner(); }), expected);

  for (TestClient* client : All())
    client->With([](NetworkService&) {
      GameManager::Instance()->SetupNextRound(GameMode::TDM, "");
      return 0;
    });
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSees(0, 0); }));
  EXPECT_EQ(b_->With([](NetworkService&) { return GameManager::Instance()->GetWinner(); }), "Nobody");
}

TEST_F(TDMMatch, AChangeOfTeamFromNoSideJoinsTheRGFAndThenAlternates) {
  a_->With([](NetworkService&) {
    // Leaves a_ without a side, so that the first change has nothing to switch from; the loop then
    // expects RGF, Marines and RGF again.
    TeamHelper::SetOurTeam(Team::None);
    return 0;
  });
  Frames(5);
  for (const Team expected : {Team::RGF, Team::Marines, Team::RGF}) {
    a_->With([](NetworkService&) { return GameManager::Instance()->ChangeTeam() != nullptr; });
    Frames(5);
    EXPECT_EQ(a_->With([](NetworkService&) { return TeamHelper::GetOurTeam(); }), expected);
  }
}

TEST_F(TDMMatch, SidesThatGoUnevenDuringPlayAreEvenedOutAtTheNextDeath) {
  // Three players are two and one; the one crosses over while everybody plays.
  const Team larger = SideOf(*a_, *a_) == SideOf(*a_, *b_) || SideOf(*a_, *a_) == SideOf(*a_, *c_) ? SideOf(*a_, *a_)
                                                                                                   : SideOf(*a_, *b_);
  TestClient* single = nullptr;
  for (TestClient* player : All())
    if (SideOf(*a_, *player) != larger) single = player;
  ASSERT_NE(single, nullptr);
  single->With([](NetworkService&) { return GameManager::Instance()->ChangeTeam() != nullptr; });
  const auto onLarger = [&](std::size_t players) {
    return Everywhere([&] { return TeamHelper::GetPlayers(larger).size() == players; });
  };
  ASSERT_TRUE(FramesUntil([&] { return onLarger(3); }));
  Frames(20);
  EXPECT_TRUE(onLarger(3));  // nobody moves while playing
  // The player with the highest actor number is the one who dies, and the same player is expected
  // to cross over, leaving two on the larger side.
  TestClient* last = a_;
  for (TestClient* player : All())
    if (Actor(*player) > Actor(*last)) last = player;
  Suicide(*last);
  ASSERT_TRUE(FramesUntil([&] { return onLarger(2); }));
  EXPECT_NE(SideOf(*b_, *last), larger);
}

class TeamSides : public MatchFixture {
protected:
  void SetUp() override {
    MatchFixture::SetUp();
    mode_ = GameMode::TDM;
  }

  // The sides as the viewer sees them: RGF count minus Marines count; every player has one.
  std::optional<int> Difference(TestClient& viewer, std::size_t players) {
    return viewer.With([&](NetworkService& n) -> std::optional<int> {
      // There is no answer while the viewer's list has another length or some player has no side
      // yet, so a room that is still filling does not pass as even.
      if (n.PlayerList().size() != players) return std::nullopt;
      int difference = 0;
      for (const RoomMember& member : n.PlayerList()) {
        const Team side = TeamHelper::GetTeam(&member);
        if (!TeamHelper::PartOfTeam(side)) return std::nullopt;
        difference += side == Team::RGF ? 1 : -1;
      }
      return difference;
    });
  }

  bool SidesEven(const std::vector<TestClient*>& clients) {
    for (TestClient* viewer : clients) {
      const std::optional<int> difference = Difference(*viewer, clients.size());
      // The difference is odd or even as the player count is, so six or four players pass only at
      // 0; the limit of one leaves room for odd counts.
      if (!difference || *difference > 1 || *difference < -1) return false;
      // The first pass checks clients.front() itself, so a missing value has already returned
      // false before this line reads it. The comparison makes all viewers agree on which side is
      // larger, not just on the gap.
      if (*difference != *Difference(*clients.front(), clients.size())) return false;
    }
    return true;
  }
};

TEST_F(TeamSides, PlayersJoiningAtOnceAndAfterALeaveEndWithinOnePlayer) {
  std::vector<TestClient*> clients{&Host("host", "Capital")};
  for (const char* name : {"p1", "p2", "p3", "p4", "p5"}) clients.push_back(&Player(name));
  for (std::size_t i = 1; i < clients.size(); ++i)
    clients[i]->With([](NetworkService& n) { return n.JoinRoom(kRoom); });
  ASSERT_TRUE(FramesUntil([&] {
    for (TestClient* client : clients)
      if (!InMatch(*client, "Capital")) return false;
    return true;
  }));
  ASSERT_TRUE(FramesUntil([&] { return SidesEven(clients); }));
  Frames(50);
  EXPECT_TRUE(SidesEven(clients));  // and it stays so

  // Two players of one side leave: one of the larger side moves over.
  const Team left = TeamHelper::GetTeam(clients[0]->net->LocalPlayer());
  int leaving = 2;
  std::vector<TestClient*> staying;
  for (TestClient* client : clients) {
    const bool leaves = leaving > 0 && client != clients[0] &&
                        TeamHelper::GetTeam(client->net->FindPlayer(client->net->LocalActorNumber())) == left;
    if (!leaves) {
      staying.push_back(client);
      continue;
    }
    --leaving;
    client->With([](NetworkService& n) { return n.LeaveRoom(); });
  }
  ASSERT_EQ(leaving, 0);
  ASSERT_TRUE(FramesUntil([&] { return SidesEven(staying); }));
}

}  // namespace
}  // namespace brimhold::testing
