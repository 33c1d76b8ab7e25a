/*
 * Plays rounds with three or four clients in one room and checks that they agree on the phase, the
 * mode, the scene, the spawned objects and the statistics. Code that reads a client's singletons,
 * such as GameManager or RoundTimer, runs inside With, so the same Instance() call answers for
 * whichever client is asked. Most tests begin with ThreeInUrban, which also starts recording each
 * client's phase changes; DeployAll relies on the three clients it sets up. Rounds are ended by
 * rewriting the room's start time instead of waiting them out. Conditions that must come true are
 * polled with FramesUntil, while things that must not happen get a fixed number of frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "equipment/class_items.h"
#include "match/event_handler.h"
#include "match/net_object.h"
#include "match/player_extensions.h"
#include "match/player_stats.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/room_properties.h"
#include "match/team_helper.h"
#include "match_fixture.h"
#include "modes/ffa_logic.h"
#include "net/network_object_toggle.h"
#include "net/player_data.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "shop/deploy_menu.h"
#include "voting/round_end_result.h"

namespace brimhold::testing {
namespace {

class MatchRound : public MatchFixture {
protected:
  void ThreeInUrban() {
    a_ = &Host("a", "Urban");
    b_ = &Guest("b", "Urban");
    c_ = &Guest("c", "Urban");
    ASSERT_TRUE(FramesUntil([&] { return a_->net->PlayerList().size() == 3 && c_->net->PlayerList().size() == 3; }));
    for (TestClient* c : All()) {
      c->With([&](NetworkService&) {
        phases_[c].clear();
        // Added inside With so the listener sits in this client's own context. The client pointer
        // is captured by value because the loop variable is gone by the time a phase change
        // arrives.
        phaseListeners_.push_back(
            EventHandler::OnPhaseUpdate().Add([this, c](RoundState s) { phases_[c].push_back(s); }));
        return 0;
      });
    }
  }
  std::vector<TestClient*> All() { return {a_, b_, c_}; }

  // Deploys every client (as the deploy menu does once the match has opened).
  void DeployAll() {
    Seconds(2.5);  // the match screens open two seconds after the scene starts
    for (TestClient* c : All())
      c->With([](NetworkService&) {
        DeployMenu::Instance()->Deploy();
        return 0;
      });
    // Each client has to hold its own object and the copies of the other two, so the count is
    // three per client, nine in all. Checks made earlier could miss a copy still on its way.
    ASSERT_TRUE(FramesUntil([&] {
      for (TestClient* c : All())
        if (c->With([](NetworkService&) { return FindObjectsOfType<NetObject>().size(); }) != 3) return false;
      return true;
    }));
  }

  // Asks the client's match manager, in the client's own context.
  template <class F> auto Ask(TestClient& c, F question) {
    // The plain auto return type drops references, so the answer leaves the client's context as a
    // value. StateOf and ModeOf are ready-made questions to pass here.
    return c.With([&](NetworkService&) { return question(*GameManager::Instance()); });
  }
  static LocalPlayerState StateOf(GameManager& m) { return m.State; }
  static GameMode ModeOf(GameManager& m) { return m.CurrentGameModeLogic()->Mode(); }

  // The master writes a start time that puts the round `secondsAgo` in the past.
  void StartedAgo(TestClient& master, double secondsAgo) {
    // The server clock counts milliseconds: 45 s ago subtracts 45000. A negative argument puts the
    // start ahead, so -1000 adds 1000000 ms and the round begins 1000 s from now.
    master.With([&](NetworkService& n) {
      return RoomExtensions::SetProperty(PropertyKeys::RoundStartTimeKey,
                                         static_cast<std::int32_t>(n.ServerTimestamp() - secondsAgo * 1000));
    });
  }

  TestClient *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
  // The phases each client has heard since ThreeInUrban, newest last. A client that has heard none
  // has an empty list, so callers test empty() before back().
  std::map<TestClient*, std::vector<RoundState>> phases_;
  // Declared after phases_, and therefore destroyed before it: the registrations go while the map
  // their listeners write to still exists.
  std::vector<Registration> phaseListeners_;
};

TEST_F(MatchRound, ThreePlayersResolveFreeForAllAndSpawnWhereTheRulePutsThem) {
  ThreeInUrban();
  DeployAll();
  for (TestClient* c : All()) {
    c->With([&](NetworkService& n) {
      GameManager& manager = *GameManager::Instance();
      EXPECT_NE(dynamic_cast<FFALogic*>(manager.CurrentGameModeLogic()), nullptr) << c->context.Name();
      EXPECT_EQ(TeamHelper::GetOurTeam(), Team::All);
      EXPECT_EQ(manager.State, LocalPlayerState::PLAYING);
      // Every player's object: the "marine" template, data (100, spawn weapon, All), at a
      // spawn point moved by at most one metre sideways, standing on it (the body's centre
      // is up to half its height above the point).
      const RoomProperties& room = *RoomProperties::Instance();
      // Every client checks all three objects, its own and the two copies, so a value that failed
      // to travel shows up on the receiving side.
      for (NetObject* link : FindObjectsOfType<NetObject>()) {
        const NetView& view = *link->View();
        EXPECT_EQ(view.TemplateName(), "marine");
        EXPECT_EQ(view.InstantiationData(), PlayerData::GetData(100, ClassItems::GetPrimaryWeapon(), Team::All));
        const Vec3 at = link->transform().position();
        bool nearPoint = false;
        for (const auto& point : room.AllSpawnPoints) {
          const Vec3 p = point->transform().position();
          // Height and sideways offset are tested apart. A point at height 2 accepts bodies from 2
          // to 3.1, and x and z may each be off by a full metre, so a diagonal shift of about 1.41
          // m still counts.
          nearPoint |= at.y >= p.y && at.y - p.y <= 1.1f && std::abs(p.x - at.x) <= 1 && std::abs(p.z - at.z) <= 1;
        }
        EXPECT_TRUE(nearPoint) << "not at a spawn point: " << at.x << "," << at.y << "," << at.z;
        // Only the owner adopts the first-person rig and hides the body.
        auto* toggle = link->GetComponent<NetworkObjectToggle>();
        EXPECT_EQ(toggle->IsMine(), view.OwnerActor() == n.LocalActorNumber());
        EXPECT_EQ(toggle->AdoptedRig() != nullptr, toggle->IsMine());
        EXPECT_EQ(toggle->RemoteRoot->activeSelf(), !toggle->IsMine());
      }
      return 0;
    });
  }
}

TEST_F(MatchRound, RoundEndsAtTimeAndTheNextRoundLoadsWithFreshStatistics) {
  ThreeInUrban();
  DeployAll();
  // Gives b a score to win by, and a nonzero value that the next round must visibly clear.
  b_->With(
      [](NetworkService& n) { return PlayerExtensions::SetProperty(n.LocalPlayer(), PropertyKeys::ScoreKey, 300); });
  // A start exactly one round length ago leaves no time on the clock, so the round ends as soon as
  // the timer looks.
  StartedAgo(*a_, PropertyKeys::RoundTime);
  ASSERT_TRUE(FramesUntil([&] {
    for (TestClient* c : All())
      if (phases_[c].empty() || phases_[c].back() != RoundState::Countdown) return false;
    return true;
  }));
  // The phase listener can run before the old round is fully cleared away; these frames let the
  // removal of the players' objects reach all clients.
  Frames(5);
  for (TestClient* c : All()) {
    EXPECT_EQ(Ask(*c, StateOf), LocalPlayerState::NOT_SPAWNED);
    EXPECT_FALSE(Ask(*c, [](GameManager& m) { return bool(m.Player); }));
    EXPECT_EQ(c->With([](NetworkService&) { return FindObjectsOfType<NetObject>().size(); }), 0u);
  }
  EXPECT_EQ(Ask(*a_, [](GameManager& m) { return m.GetWinner(); }), "b");

  // A player joining now sees the countdown that is left.
  TestClient& late = Guest("late", "Urban");
  Frames(2);
  late.With([](NetworkService&) {
    const RoundTimer& timer = *RoundTimer::Instance();
    // The newcomer has heard no phase change, so it must work out the phase and the time left from
    // the room it joined.
    EXPECT_EQ(timer.RoundPhase, RoundState::Countdown);
    EXPECT_GT(timer.TimeLeft, 0);
    EXPECT_LE(timer.TimeLeft, PropertyKeys::CountdownTime);
    return 0;
  });

  Seconds(RoundTimer::SetCooldown);  // the vote runs meanwhile
  // The result is applied on each client separately, as each loads the next scene for itself. The
  // late client is listed by hand because All() knows only the first three.
  for (TestClient* c : {a_, b_, c_, &late})
    c->With([](NetworkService&) {
      ApplyRoundEndResult(GameMode::FFA, "Downtown");
      return 0;
    });
  ASSERT_TRUE(FramesUntil([&] {
    for (TestClient* c : {a_, b_, c_, &late})
      if (!InMatch(*c, "Downtown")) return false;
    return true;
  }));
  Frames(10);
  for (TestClient* c : {a_, b_, c_, &late}) {
    c->With([&](NetworkService& n) {
      EXPECT_FALSE(SceneManager::Current().IsLoaded("Urban"));
      EXPECT_EQ(RoundTimer::Instance()->RoundPhase, RoundState::Playing);
      // The clock must have started afresh; the five seconds allow for the time spent loading and
      // for the frames run since.
      EXPECT_GT(RoundTimer::Instance()->TimeLeft, PropertyKeys::RoundTime - 5);
      // Each client reads every member's score, so b's 300 must be gone in the others' copies too,
      // not just in its own.
      for (const RoomMember& m : n.PlayerList())
        EXPECT_EQ(PlayerExtensions::GetIntegerProperty(&m, PropertyKeys::ScoreKey), 0) << m.NickName;
      EXPECT_EQ(RoomExtensions::GetProperty(PropertyKeys::SceneNameKey), Value("Downtown"));
      return 0;
    });
  }
}

TEST_F(MatchRound, EveryClientCountsTheRoundLengthTheRoomsCreatorChose) {
  constexpr int Chosen = 45;
  // Only the host is given the length. The guests have to learn it from the room.
  a_ = &Host("a", "Urban", Chosen);
  b_ = &Guest("b", "Urban");
  b_->With([](NetworkService&) {
    RoundTimer::SetPlayingSeconds(300);  // its own choice counts for no room it joins
    return 0;
  });
  c_ = &Guest("c", "Urban");
  Seconds(2);
  for (TestClient* c : {a_, b_, c_}) {
    // Two seconds have been waited, so roughly 43 should remain. The accepted range, above 35 up
    // to 45, leaves room for joining time yet excludes b's own 300.
    const int left = c->With([](NetworkService&) { return RoundTimer::Instance()->TimeLeft; });
    EXPECT_LE(left, Chosen) << c->context.Name();
    EXPECT_GT(left, Chosen - 10) << c->context.Name();
  }
  // A later master keeps the room's length.
  a_->With([](NetworkService& n) { return n.LeaveRoom(); });
  // The phase write below counts only from the master, so the handover to b must be complete
  // first.
  ASSERT_TRUE(FramesUntil([&] { return b_->net->IsMasterClient(); }));
  b_->With([](NetworkService&) {
    RoundTimer::Instance()->SyncStateChange(RoundState::Playing, true);
    return 0;
  });
  Seconds(1);
  // Reads the phase's length instead of the time left, which allows an exact comparison with no
  // margin for elapsed time. It is asked of c, which neither created the room nor wrote the phase.
  EXPECT_EQ(c_->With([](NetworkService&) { return RoundTimer::PhaseLength(RoundState::Playing); }), Chosen);
}

TEST_F(MatchRound, TheNewMasterCarriesTheTimerOn) {
  ThreeInUrban();
  // The old master puts the end of the round in the past and leaves before its timer sees it.
  a_->With([&](NetworkService& n) {
    // The write and the departure share one With call, so no frame runs between them in which the
    // old master's timer could end the round itself.
    RoomExtensions::SetProperty(PropertyKeys::RoundStartTimeKey,
                                static_cast<std::int32_t>(n.ServerTimestamp() - PropertyKeys::RoundTime * 1000));
    return n.LeaveRoom();
  });
  ASSERT_TRUE(FramesUntil([&] { return b_->net->IsMasterClient(); }));
  // Only b and c are watched, since a has left the room. Both must hear the countdown, which shows
  // that b's timer ended the round for the others as well.
  ASSERT_TRUE(FramesUntil([&] {
    return !phases_[c_].empty() && phases_[c_].back() == RoundState::Countdown && !phases_[b_].empty() &&
           phases_[b_].back() == RoundState::Countdown;
  }));
}

TEST_F(MatchRound, AModeChangeDuringPlaySwitchesLogicButNotDuringCountdown) {
  ThreeInUrban();
  DeployAll();
  // Two kills each, so that the zero read after the switch proves a reset and not merely an
  // untouched counter.
  for (TestClient* c : All())
    c->With(
        [](NetworkService& n) { return PlayerExtensions::SetProperty(n.LocalPlayer(), PropertyKeys::KillsKey, 2); });
  a_->With([](NetworkService&) { return RoomExtensions::SetProperty(PropertyKeys::GameModeKey, std::int32_t{1}); });
  // The value 1 written above reads back as TDM. Every client must have switched logic, not just
  // the one that wrote the property.
  ASSERT_TRUE(FramesUntil([&] {
    for (TestClient* c : All())
      if (Ask(*c, ModeOf) != GameMode::TDM) return false;
    return true;
  }));
  Frames(10);
  for (TestClient* c : All()) {
    c->With([](NetworkService& n) {
      // Killed: one death, and the first-person rig parked, inactive, under the manager.
      const GameObject& rig = *RoomProperties::Instance()->LocalPlayer;
      EXPECT_FALSE(rig.activeSelf());
      EXPECT_EQ(rig.transform().parent(), &GameManager::Instance()->transform());
      EXPECT_TRUE(TeamHelper::PartOfTeam(TeamHelper::GetOurTeam()));
      // The earlier kills are wiped, but the death caused by the switch still counts. A reset that
      // ran after that death would leave 0 here.
      EXPECT_EQ(PlayerExtensions::GetIntegerProperty(n.LocalPlayer(), PropertyKeys::KillsKey), 0);
      EXPECT_EQ(PlayerExtensions::GetIntegerProperty(n.LocalPlayer(), PropertyKeys::DeathsKey), 1);
      return 0;
    });
  }
  // The three are balanced between the two sides: two and one.
  a_->With([](NetworkService&) {
    const std::size_t rgf = TeamHelper::GetPlayers(Team::RGF).size();
    // The sum shows that nobody is left without a side or counted twice; the next check then rules
    // out a split of three to none.
    EXPECT_EQ(rgf + TeamHelper::GetPlayers(Team::Marines).size(), 3u);
    EXPECT_TRUE(rgf == 1 || rgf == 2) << rgf;
    return 0;
  });

  StartedAgo(*a_, PropertyKeys::RoundTime);
  ASSERT_TRUE(FramesUntil([&] { return !phases_[c_].empty() && phases_[c_].back() == RoundState::Countdown; }));
  a_->With([](NetworkService&) { return RoomExtensions::SetProperty(PropertyKeys::GameModeKey, std::int32_t{0}); });
  // Nothing is expected to change, so there is no condition to wait for. Thirty frames give the
  // write time to reach c, which must keep the old mode.
  Frames(30);
  EXPECT_EQ(Ask(*c_, ModeOf), GameMode::TDM);
}

TEST_F(MatchRound, AClientThatReloadsBeforeTheMasterStartsTheRoundStillGetsTheDeployMenu) {
  ThreeInUrban();
  a_->With([](NetworkService&) {
    RoundTimer::Instance()->EndRound();
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] { return !phases_[b_].empty() && phases_[b_].back() == RoundState::Countdown; }));
  // Only b applies the result, so it reloads ahead of the master while the room's phase stays as
  // it was.
  b_->With([](NetworkService&) {
    ApplyRoundEndResult(GameMode::FFA, "Urban");
    return 0;
  });
  Seconds(3);  // b's new scene opens while the room is still in the countdown
  auto menuShown = [&] { return b_->With([](NetworkService&) { return DeployMenu::Instance()->IsShown(); }); };
  // Guards the check that follows: a hidden menu means something only while b really is in the
  // countdown.
  ASSERT_EQ(b_->With([](NetworkService&) { return RoundTimer::Instance()->RoundPhase; }), RoundState::Countdown);
  EXPECT_FALSE(menuShown());
  // With the three seconds already spent, this comes to SetCooldown + 1 seconds since the
  // countdown began, enough for the master's next phase write to be accepted.
  Seconds(RoundTimer::SetCooldown - 2);  // the master's phase writes are spaced
  a_->With([](NetworkService&) {
    ApplyRoundEndResult(GameMode::FFA, "Urban");
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] {
    return b_->With([](NetworkService&) { return RoundTimer::Instance()->RoundPhase; }) == RoundState::Playing;
  }));
  // Checked as soon as b sees the phase turn to Playing, with no extra frames: the menu must open
  // with the phase change and not wait for another scene load.
  EXPECT_TRUE(menuShown());
}

TEST_F(MatchRound, OnlyTheMasterWritesThePhaseTheModeAndTheScene) {
  ThreeInUrban();
  b_->With([](NetworkService&) {
    // b is a guest, so all three requests must come to nothing. The master's view is read
    // afterwards, because a stray write would show there.
    RoundTimer::Instance()->SyncStateChange(RoundState::Countdown, true);
    GameManager::SetNewGameMode(GameMode::TDM);
    GameManager::SetNewScene("Capital");
    return 0;
  });
  Frames(20);
  a_->With([](NetworkService&) {
    EXPECT_EQ(RoundTimer::Instance()->RoundPhase, RoundState::Playing);
    EXPECT_EQ(GameManager::CurrentGameMode(), GameMode::FFA);
    EXPECT_EQ(RoomExtensions::GetProperty(PropertyKeys::SceneNameKey), Value("Urban"));
    return 0;
  });
  // A start time in the future, with the master's timer held: nobody else repairs it.
  std::unique_ptr<LogCapture> log = b_->With([](NetworkService&) { return std::make_unique<LogCapture>(); });
  a_->With([](NetworkService&) {
    RoundTimer::Instance()->SetEnabled(false);
    return 0;
  });
  StartedAgo(*a_, -1000);
  auto timeLeft = [&] { return b_->With([](NetworkService&) { return RoundTimer::Instance()->TimeLeft; }); };
  // A start 1000 s ahead makes the time left about RoundTime + 1000. More than a full round is the
  // mark of a corrupt time, and b must have seen it before its restraint proves anything.
  ASSERT_TRUE(FramesUntil([&] { return timeLeft() > PropertyKeys::RoundTime; }));
  Frames(5);
  EXPECT_FALSE(log->Contains("Detected Corrupt Time Value"));
  EXPECT_GT(timeLeft(), PropertyKeys::RoundTime);
}

TEST_F(MatchRound, ACorruptRoundTimeIsRepairedAtMostOncePerEightSeconds) {
  ThreeInUrban();
  std::unique_ptr<LogCapture> log = a_->With([](NetworkService&) { return std::make_unique<LogCapture>(); });
  auto repaired = [&] { return log->Contains("Detected Corrupt Time Value: "); };
  auto timeLeft = [&] { return a_->With([](NetworkService&) { return RoundTimer::Instance()->TimeLeft; }); };

  StartedAgo(*a_, -1000);  // a start time 1000 s ahead
  ASSERT_TRUE(FramesUntil(repaired));
  ASSERT_TRUE(FramesUntil([&] { return timeLeft() <= PropertyKeys::RoundTime; }));
  // Forgets the first repair's message, so that repaired() answers for the second corruption
  // alone.
  log->Clear();
  StartedAgo(*a_, -1000);
  // Four seconds fall inside the eight-second pause, so the bad time stands. The five further on
  // bring the total to nine, past the pause, and the repair must follow.
  Seconds(4);
  EXPECT_FALSE(repaired()) << "repaired again within 8 seconds";
  EXPECT_GT(timeLeft(), PropertyKeys::RoundTime);
  Seconds(5);
  EXPECT_TRUE(repaired());
}

}  // namespace
}  // namespace brimhold::testing
