/*
 * Plays capture the flag with three clients and checks that they agree on carriers, flag positions
 * and scores. SetUp sorts the clients into roles by side; the tests then move players onto flags
 * and bases, deal deaths, or send flag calls directly, some of them forged. Results arrive over
 * the network, so a test waits with FramesUntil for what should happen, and lets a fixed stretch
 * of time pass before checking that something did not. The client a_ hosts the room and is the
 * master client.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

// What one client sees of a flag. Carrier 0 means nobody, while the default -1 stands for a flag
// the client does not have, so a missing flag never passes as an uncarried one.
struct FlagSeen {
  int carrier = -1;
  bool home = false;
  Vec3 position;
};

class CTFMatch : public ModeMatch {
protected:
  void SetUp() override {
    SetUpIn(GameMode::CTF);
    // An ASSERT that fails inside SetUpIn returns only from the function it stands in, so without
    // this check the roles would be worked out from clients that may not exist.
    if (HasFatalFailure()) return;
    // Three players are two on one side (x and z) and one on the other (y).
    const Team ofA = SideOf(*a_, *a_);
    const Team ofB = SideOf(*a_, *b_);
    const Team ofC = SideOf(*a_, *c_);
    // With three players on two sides, two must share one. If a_ shares with neither b_ nor c_,
    // those two are the pair and a_ plays alone as y_.
    if (ofA == ofB) {
      x_ = a_, z_ = b_, y_ = c_;
    } else if (ofA == ofC) {
      x_ = a_, z_ = c_, y_ = b_;
    } else {
      x_ = b_, z_ = c_, y_ = a_;
    }
    pair_ = SideOf(*a_, *x_);
    single_ = SideOf(*a_, *y_);
    ASSERT_TRUE(TeamHelper::PartOfTeam(pair_));
    ASSERT_NE(pair_, single_);
    ASSERT_EQ(SideOf(*a_, *z_), pair_);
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
      // A null carrier asks for a flag that nobody holds, whether it is at home or dropped.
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

  // The thief stays at the flag until the master client's copy of it (from its stream) has
  // come there too: the master holds every pickup against the stream.
  void Steal(TestClient& thief, Team side) {
    MoveTo(thief, Base(side));
    ASSERT_TRUE(FramesUntil([&] { return CarriedEverywhere(side, &thief) && SeenByMaster(thief, Base(side)); }));
  }

  bool SeenByMaster(TestClient& player, Vec3 at) {
    // The player is looked up by actor number because a_ has its own copy of each player; a copy
    // that is not there yet counts as not seen.
    const int actor = Actor(player);
    return a_->With([&](NetworkService&) {
      const PlayerStats* stats = PlayerStats::Find(actor);
      return stats && Vec3::Distance(stats->transform().position(), at) < FlagInfo::TouchRadius;
    });
  }

  // A call on the flag's view as the sender sends it, forged or not.
  void Call(TestClient& sender, Team side, const char* method, ValueArray args = {}) {
    sender.With([&](NetworkService& n) {
      // The view is addressed by id, the first flag id plus the side's number, and the call
      // reaches all clients, the sender included, by way of the server.
      n.AddSceneView(FlagInfo::FirstViewId + static_cast<std::int32_t>(side))
          .Rpc(method, RpcTarget::AllViaServer, std::move(args));
      return 0;
    });
  }

  // The feed lines the viewer received, in order.
  static std::vector<std::string> FeedLines(const TestClient& viewer) {
    std::vector<std::string> lines;
    for (const ReceivedEvent& event : viewer.recorder.events) {
      // A feed line is an array of three values with the text second; events of another code or
      // shape are skipped.
      const ValueArray* line = event.code == EventCodes::KillFeedMessage ? event.payload.As<ValueArray>() : nullptr;
      const std::string* text = line && line->size() == 3 ? (*line)[1].As<std::string>() : nullptr;
      if (text) lines.push_back(*text);
    }
    return lines;
  }

  static std::string FlagLine(const char* verb, Team side) {
    return std::string(verb) + " the " + std::string(ToString(side)) + " flag";
  }

  TestClient *x_ = nullptr, *y_ = nullptr, *z_ = nullptr;
  Team pair_ = Team::None, single_ = Team::None;
};

TEST_F(CTFMatch, StealCarryDropReturnAndACaptureThatWaitsForTheOwnFlag) {
  for (Team side : {Team::RGF, Team::Marines}) EXPECT_TRUE(HomeEverywhere(side));
  Steal(*y_, pair_);
  Steal(*x_, single_);
  ASSERT_TRUE(FramesUntil([&] {
    for (TestClient* viewer : All())
      if (EventsReceived(*viewer, EventCodes::KillFeedMessage) < 2) return false;
    return true;
  }));
  // The carried flag follows its carrier.
  MoveTo(*x_, Base(pair_) + Vec3{2, 0, 0});
  Frames(30);
  // x_ stands 2 m from its own base, within the capture distance, so only the missing own flag can
  // hold the capture back.
  EXPECT_LT(Vec3::Distance(Flag(*x_, single_).position, Base(pair_)), FlagInfo::CaptureDistance);
  EXPECT_TRUE(CarriedEverywhere(single_, x_));  // no capture: the own flag is away
  EXPECT_EQ(Score(*a_, pair_), 0);

  // The other carrier dies inside the play area: the flag lies where the carrier fell.
  MoveTo(*y_, Vec3{0, 0, 40});
  Frames(30);
  Hit(*z_, *y_, 100);
  ASSERT_TRUE(FramesUntil([&] { return CarriedEverywhere(pair_, nullptr); }));
  const Vec3 dropped = Flag(*a_, pair_).position;
  EXPECT_LT(Vec3::Distance(dropped, Vec3{0, 0, 40}), 3.0f);
  for (TestClient* viewer : All()) {
    EXPECT_FALSE(Flag(*viewer, pair_).home);
    EXPECT_EQ(Flag(*viewer, pair_).position, dropped);  // one drop, one place
  }
  EXPECT_TRUE(CarriedEverywhere(single_, x_));

  // A team-mate's touch returns it, and the waiting carrier captures at once.
  MoveTo(*z_, dropped - FlagInfo::FlagPosition);
  // A flag's position includes the FlagPosition offset, so z_ was sent to the dropped position
  // minus that offset, which is the matching point for its feet.
  ASSERT_TRUE(FramesUntil([&] { return HomeEverywhere(pair_); }));
  // x_ has not moved since its capture was held back, so the return of its own flag is what sets
  // it off. The capture is worth 1 to the team and 200 to x_.
  ASSERT_TRUE(FramesUntil([&] {
    for (TestClient* viewer : All())
      if (Score(*viewer, pair_) != 1 || Seen(*viewer, *x_, PropertyKeys::ScoreKey) != 200) return false;
    return HomeEverywhere(single_);
  }));
  EXPECT_EQ(Score(*a_, single_), 0);  // deaths score nothing here
  const std::vector<std::string> lines = FeedLines(*c_);
  for (const std::string& expected : {FlagLine("took", pair_), FlagLine("took", single_), FlagLine("returned", pair_)})
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

TEST_F(CTFMatch, ACarrierCapturesOnlyWithinFiveMetresOfTheOwnFlag) {
  Steal(*x_, single_);
  const Vec3 own = Flag(*a_, pair_).position;
  // Measured from flag to flag, since the carried one follows x_: 6 m off the base stays beyond
  // the limit of five, 4 m falls within it.
  auto carriedFromOwn = [&] { return Vec3::Distance(Flag(*x_, single_).position, own); };
  MoveTo(*x_, Base(pair_) + Vec3{6, 0, 0});
  Frames(30);
  ASSERT_GT(carriedFromOwn(), FlagInfo::CaptureDistance);
  EXPECT_TRUE(CarriedEverywhere(single_, x_));
  MoveTo(*x_, Base(pair_) + Vec3{4, 0, 0});
  ASSERT_TRUE(FramesUntil([&] { return HomeEverywhere(single_); }));
  EXPECT_EQ(Score(*a_, pair_), 1);
}

TEST_F(CTFMatch, APickupAndACaptureFromAnywhereScoreNothing) {
  // y sends a touch of the enemy flag and a capture from the middle of the map.
  MoveTo(*y_, Vec3{0, 0, 40});
  Frames(30);
  // y_ names itself as the carrier of an enemy flag that is at home, so what speaks against the
  // claim is where y_ stands.
  Call(*y_, pair_, FlagBase::OnPickupRPCName, {std::int32_t{Actor(*y_)}});
  Call(*y_, pair_, FlagInfo::OnCaptureRPCName);
  Seconds(2);
  EXPECT_EQ(Score(*a_, single_), 0);
  EXPECT_TRUE(HomeEverywhere(pair_));
  // Its honest twin, from the flag and then the base, scores.
  Steal(*y_, pair_);
  MoveTo(*y_, Base(single_));
  ASSERT_TRUE(FramesUntil([&] { return Score(*a_, single_) == 1; }));
  EXPECT_TRUE(HomeEverywhere(pair_));
}

TEST_F(CTFMatch, APlayerWhoJoinsLateSeesTheFlagsAsTheyAre) {
  Steal(*y_, pair_);
  // The late client is not in All(), so it is asked directly. It was not there for the pickup and
  // has to learn the carrier after joining.
  TestClient& late = Guest("late", "Capital");
  ASSERT_TRUE(FramesUntil([&] { return Flag(late, pair_).carrier == Actor(*y_); }));
  EXPECT_TRUE(Flag(late, single_).home);
  EXPECT_TRUE(CarriedEverywhere(pair_, y_)) << "the others keep what they saw";
}

TEST_F(CTFMatch, AForgedFlagStateIsIgnored) {
  Call(*b_, pair_, FlagInfo::OnStateRPCName, {std::int32_t{Actor(*b_)}, Base(pair_)});  // a hosts
  Frames(30);
  EXPECT_TRUE(HomeEverywhere(pair_)) << "only the master client tells where a flag is";
}

TEST_F(CTFMatch, ACarrierWhoDiesOutsideThePlayAreaSendsTheFlagHome) {
  Steal(*x_, single_);
  // The headless walk heads home with the flag; the others head for their enemy's flag.
  EXPECT_EQ(x_->With([](NetworkService&) { return FlagObjective(); }), std::optional(Base(pair_)));
  // z_ shares x_'s side, so its goal is the flag x_ carries, while y_ goes for the flag still at
  // the pair's base.
  z_->With([&](NetworkService&) {
    EXPECT_EQ(FlagObjective(), std::optional(FlagInfo::GetFlag(single_)->Position()));  // with the carrier
    return 0;
  });
  y_->With([&](NetworkService&) {
    EXPECT_EQ(FlagObjective(), std::optional(FlagInfo::GetFlag(pair_)->Position()));
    return 0;
  });
  const Vec3 outside{98.9f, 0, 50};
  MoveTo(*x_, outside);
  // Without this wait x_ could die while a_ still has the flag somewhere on the way, and the drop
  // would not be the one outside the area.
  ASSERT_TRUE(FramesUntil([&] { return Flag(*a_, single_).position.x > 98; }));  // the master sees it there
  Hit(*y_, *x_, 100);
  ASSERT_TRUE(FramesUntil([&] { return HomeEverywhere(single_); }));
}

TEST_F(CTFMatch, FlagCallsFromTheWrongSenderAreIgnored) {
  Steal(*x_, single_);
  // The forger must be neither the master client a_ nor the real carrier x_, as those may rightly
  // make some of these calls. b_ and c_ cannot both be x_, so a forger is always found, and
  // "other" is the remaining player besides the forger and x_.
  TestClient* forger = nullptr;
  for (TestClient* candidate : {b_, c_})
    if (candidate != x_) forger = candidate;
  TestClient& other = forger == y_ ? *z_ : *y_;
  std::map<TestClient*, std::unique_ptr<LogCapture>> logs;
  for (TestClient* client : All())
    client->With([&](NetworkService&) {
      logs[client] = std::make_unique<LogCapture>();
      return 0;
    });
  // In turn: a pickup in another player's name, a pickup of a carried flag, a drop, a return and a
  // capture of a flag the forger does not hold, and a drop whose argument is no position.
  Call(*forger, pair_, FlagBase::OnPickupRPCName, {std::int32_t{Actor(other)}});
  Call(*forger, single_, FlagBase::OnPickupRPCName, {std::int32_t{Actor(*forger)}});  // carried already
  Call(*forger, single_, FlagInfo::OnDropRPCName, {Vec3{0, 0, 0}});
  Call(*forger, single_, FlagInfo::OnReturnRPCName);
  Call(*forger, single_, FlagInfo::OnCaptureRPCName);
  Call(*forger, pair_, FlagInfo::OnDropRPCName, {std::string("not a position")});
  Frames(30);
  EXPECT_TRUE(CarriedEverywhere(single_, x_));
  EXPECT_TRUE(HomeEverywhere(pair_));
  EXPECT_EQ(Score(*a_, pair_), 0);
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
  // The two players are set down 0.5 m apart at the same flag, so two pickups can be under way
  // together. Which one wins is left open, but all clients must name the same carrier, also after
  // the extra frames.
  MoveTo(*x_, Base(single_));
  MoveTo(*z_, Base(single_) + Vec3{0.5f, 0, 0});
  ASSERT_TRUE(FramesUntil([&] { return CarriedEverywhere(single_, x_) || CarriedEverywhere(single_, z_); }));
  Frames(30);
  EXPECT_TRUE(CarriedEverywhere(single_, x_) || CarriedEverywhere(single_, z_));
}

TEST_F(CTFMatch, AFlagAtItsBaseCannotBeTakenByItsOwnSide) {
  MoveTo(*y_, Base(single_));
  Frames(30);
  EXPECT_TRUE(HomeEverywhere(single_));
  EXPECT_TRUE(y_->With([&](NetworkService&) { return FlagInfo::GetFlag(single_)->IsFriendly(); }));
  const std::optional<Vec3> enemy = y_->With([](NetworkService&) { return EnemyFlagPosition(); });
  ASSERT_TRUE(enemy);
  EXPECT_EQ(*enemy, Base(pair_));
}

}  // namespace
}  // namespace brimhold::testing
