#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "match/room_extensions.h"
#include "mode_match_fixture.h"
#include "modes/flag_info.h"
#include "platform/log/log.h"
#include "platform/net/net_view.h"
#include "rules/event_codes.h"

namespace brimhold::testing {
namespace {

struct FlagSeen {
  int carrier = -1;
  bool home = false;
  Vec3 position;
};

class CTFMatch : public ModeMatch {
protected:
  void SetUp() override {
    SetUpIn(GameMode::CTF);
    if (HasFatalFailure()) return;
    // Three players are two on one side (x and z) and one on the other (y).
    const Team ofA = SideOf(*a, *a);
    const Team ofB = SideOf(*a, *b);
    const Team ofC = SideOf(*a, *c);
    if (ofA == ofB) {
      x = a, z = b, y = c;
    } else if (ofA == ofC) {
      x = a, z = c, y = b;
    } else {
      x = b, z = c, y = a;
    }
    pair = SideOf(*a, *x);
    single = SideOf(*a, *y);
    ASSERT_TRUE(TeamHelper::PartOfTeam(pair));
    ASSERT_NE(pair, single);
    ASSERT_EQ(SideOf(*a, *z), pair);
  }

  static Vec3 Base(Team side) { return side == Team::RGF ? Vec3{-85, 0, 0} : Vec3{85, 0, 0}; }

  FlagSeen Flag(TestClient& viewer, Team side) {
    return viewer.With([&](NetworkService&) {
      const FlagInfo* flag = FlagInfo::GetFlag(side);
      return flag ? FlagSeen{flag->CarrierActor(), flag->IsHome(), flag->Position()} : FlagSeen{};
    });
  }

  bool CarriedEverywhere(Team side, TestClient* carrier) {
    for (TestClient* viewer : All()) {
      const FlagSeen seen = Flag(*viewer, side);
      if (seen.carrier != (carrier ? Actor(*carrier) : 0)) return false;
    }
    return true;
  }

  bool HomeEverywhere(Team side) {
    for (TestClient* viewer : All()) {
      const FlagSeen seen = Flag(*viewer, side);
      if (!seen.home || seen.carrier != 0) return false;
    }
    return true;
  }

  int Score(TestClient& viewer, Team side) {
    return viewer.With([&](NetworkService&) { return RoomExtensions::GetTeamScore(side); });
  }

  void Steal(TestClient& thief, Team side) {
    MoveTo(thief, Base(side));
    ASSERT_TRUE(FramesUntil([&] { return CarriedEverywhere(side, &thief); }));
  }

  // A call on the flag's view as the sender sends it, forged or not.
  void Call(TestClient& sender, Team side, const char* method, ValueArray args = {}) {
    sender.With([&](NetworkService& n) {
      n.AddSceneView(FlagInfo::FirstViewId + static_cast<std::int32_t>(side))
          .Rpc(method, RpcTarget::AllViaServer, std::move(args));
      return 0;
    });
  }

  TestClient *x = nullptr, *y = nullptr, *z = nullptr;
  Team pair = Team::None, single = Team::None;
};

TEST_F(CTFMatch, StealCarryDropReturnAndACaptureThatWaitsForTheOwnFlag) {
  for (Team side : {Team::RGF, Team::Marines}) EXPECT_TRUE(HomeEverywhere(side));
  Steal(*y, pair);
  Steal(*x, single);
  ASSERT_TRUE(FramesUntil([&] {
    for (TestClient* viewer : All())
      if (EventsReceived(*viewer, EventCodes::KillFeedMessage) < 2) return false;
    return true;
  }));
  // The carried flag follows its carrier.
  MoveTo(*x, Base(pair) + Vec3{2, 0, 0});
  Frames(30);
  EXPECT_LT(Vec3::Distance(Flag(*x, single).position, Base(pair)), FlagInfo::CaptureDistance);
  EXPECT_TRUE(CarriedEverywhere(single, x));  // no capture: the own flag is away
  EXPECT_EQ(Score(*a, pair), 0);

  // The other carrier dies inside the play area: the flag lies where the carrier fell.
  MoveTo(*y, Vec3{0, 0, 40});
  Frames(30);
  Hit(*z, *y, 100);
  ASSERT_TRUE(FramesUntil([&] { return CarriedEverywhere(pair, nullptr); }));
  const Vec3 dropped = Flag(*a, pair).position;
  EXPECT_LT(Vec3::Distance(dropped, Vec3{0, 0, 40}), 3.0f);
  for (TestClient* viewer : All()) {
    EXPECT_FALSE(Flag(*viewer, pair).home);
    EXPECT_EQ(Flag(*viewer, pair).position, dropped);  // one drop, one place
  }
  EXPECT_TRUE(CarriedEverywhere(single, x));

  // A team-mate's touch returns it, and the waiting carrier captures at once.
  MoveTo(*z, dropped - FlagInfo::FlagPosition);
  ASSERT_TRUE(FramesUntil([&] { return HomeEverywhere(pair); }));
  ASSERT_TRUE(FramesUntil([&] {
    for (TestClient* viewer : All())
      if (Score(*viewer, pair) != 1 || Seen(*viewer, *x, PropertyKeys::ScoreKey) != 200) return false;
    return HomeEverywhere(single);
  }));
  EXPECT_EQ(Score(*a, single), 0);  // deaths score nothing here
}

TEST_F(CTFMatch, APlayerWhoJoinsLateSeesTheFlagsAsTheyAre) {
  Steal(*y, pair);
  TestClient& late = Guest("late", "Capital");
  ASSERT_TRUE(FramesUntil([&] { return Flag(late, pair).carrier == Actor(*y); }));
  EXPECT_TRUE(Flag(late, single).home);
  EXPECT_TRUE(CarriedEverywhere(pair, y)) << "the others keep what they saw";
}

TEST_F(CTFMatch, AForgedFlagStateIsIgnored) {
  Call(*b, pair, FlagInfo::OnStateRPCName, {std::int32_t{Actor(*b)}, Base(pair)});  // a hosts
  Frames(30);
  EXPECT_TRUE(HomeEverywhere(pair)) << "only the master client tells where a flag is";
}

TEST_F(CTFMatch, ACarrierWhoDiesOutsideThePlayAreaSendsTheFlagHome) {
  Steal(*x, single);
  // The headless walk heads home with the flag; the others head for their enemy's flag.
  EXPECT_EQ(x->With([](NetworkService&) { return FlagObjective(); }), std::optional(Base(pair)));
  z->With([&](NetworkService&) {
    EXPECT_EQ(FlagObjective(), std::optional(FlagInfo::GetFlag(single)->Position()));  // with the carrier
    return 0;
  });
  y->With([&](NetworkService&) {
    EXPECT_EQ(FlagObjective(), std::optional(FlagInfo::GetFlag(pair)->Position()));
    return 0;
  });
  const Vec3 outside{98.9f, 0, 50};
  MoveTo(*x, outside);
  ASSERT_TRUE(FramesUntil([&] { return Flag(*a, single).position.x > 98; }));  // the master sees it there
  Hit(*y, *x, 100);
  ASSERT_TRUE(FramesUntil([&] { return HomeEverywhere(single); }));
}

TEST_F(CTFMatch, FlagCallsFromTheWrongSenderAreIgnored) {
  Steal(*x, single);
  TestClient* forger = nullptr;
  for (TestClient* candidate : {b, c})
    if (candidate != x) forger = candidate;
  TestClient& other = forger == y ? *z : *y;
  std::map<TestClient*, std::unique_ptr<LogCapture>> logs;
  for (TestClient* client : All())
    client->With([&](NetworkService&) {
      logs[client] = std::make_unique<LogCapture>();
      return 0;
    });
  Call(*forger, pair, FlagBase::OnPickupRPCName, {std::int32_t{Actor(other)}});
  Call(*forger, single, FlagBase::OnPickupRPCName, {std::int32_t{Actor(*forger)}});  // carried already
  Call(*forger, single, FlagInfo::OnDropRPCName, {Vec3{0, 0, 0}});
  Call(*forger, single, FlagInfo::OnReturnRPCName);
  Call(*forger, single, FlagInfo::OnCaptureRPCName);
  Call(*forger, pair, FlagInfo::OnDropRPCName, {std::string("not a position")});
  Frames(30);
  EXPECT_TRUE(CarriedEverywhere(single, x));
  EXPECT_TRUE(HomeEverywhere(pair));
  EXPECT_EQ(Score(*a, pair), 0);
  for (TestClient* client : All())
    client->With([&](NetworkService&) {
      EXPECT_TRUE(logs[client]->Contains(LogLevel::Warning, "Ignored \"OnPickup\""));
      EXPECT_TRUE(logs[client]->Contains(LogLevel::Warning, "who is not the master client"));
      EXPECT_TRUE(logs[client]->Contains(LogLevel::Warning, "who does not carry the flag"));
      logs[client].reset();
      return 0;
    });
}

TEST_F(CTFMatch, TwoTouchesAtTheSameMomentGiveOneCarrierOnEveryClient) {
  MoveTo(*x, Base(single));
  MoveTo(*z, Base(single) + Vec3{0.5f, 0, 0});
  ASSERT_TRUE(FramesUntil([&] { return CarriedEverywhere(single, x) || CarriedEverywhere(single, z); }));
  Frames(30);
  EXPECT_TRUE(CarriedEverywhere(single, x) || CarriedEverywhere(single, z));
}

TEST_F(CTFMatch, AFlagAtItsBaseCannotBeTakenByItsOwnSide) {
  MoveTo(*y, Base(single));
  Frames(30);
  EXPECT_TRUE(HomeEverywhere(single));
  EXPECT_TRUE(y->With([&](NetworkService&) { return FlagInfo::GetFlag(single)->IsFriendly(); }));
  const std::optional<Vec3> enemy = y->With([](NetworkService&) { return EnemyFlagPosition(); });
  ASSERT_TRUE(enemy);
  EXPECT_EQ(*enemy, Base(pair));
}

}  // namespace
}  // namespace brimhold::testing
