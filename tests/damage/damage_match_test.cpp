#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "damage/profile_statistics.h"
#include "damage/ragdoll.h"
#include "damage_match_fixture.h"
#include "match/game_manager.h"
#include "match/property_keys.h"
#include "platform/engine/clock.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "rules/event_codes.h"

namespace brimhold::testing {
namespace {

int Statistic(TestClient& client, CoreStatistic name) {
  return client.With([&](NetworkService&) { return ProfileStatistics::Current().Count(name); });
}

int HitSounds(TestClient& client) {
  return client.With([](NetworkService&) {
    int hits = 0;
    for (const PlayedSound& sound : static_cast<RecordingAudioOutput&>(AudioOutput::Current()).Played())
      hits += sound.clip.starts_with("Hit ") && sound.positional;
    return hits;
  });
}

class KillCredit : public DamageMatch, public ::testing::WithParamInterface<bool> {};

TEST_P(KillCredit, TheVictimsClientOwnsTheDeathAndTheKillerIsCreditedOnce) {
  const bool headshot = GetParam();
  std::vector<std::string> scoreLines;
  Registration scoreListener = a->With([&](NetworkService&) {
    return EventHandler::OnKill().Add([&](const std::string& type, float) { scoreLines.push_back(type); });
  });
  for (int i = 0; i < 3; ++i) Hit(*a, *b, 30, headshot);
  ASSERT_TRUE(FramesUntil([&] { return Health(*b, *b) == 10; }));
  EXPECT_TRUE(b->With([](NetworkService&) { return GameManager::Instance()->IsAlive(); }));
  Hit(*a, *b, 30, headshot);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1) && Seen(*c, *a, PropertyKeys::ScoreKey) > 0; }));
  Frames(20);

  EXPECT_EQ(b->With([](NetworkService&) { return GameManager::Instance()->State; }), LocalPlayerState::DEAD);
  for (TestClient* viewer : {a, b, c}) {
    EXPECT_EQ(deaths[viewer], std::vector<int>{Actor(*b)}) << viewer->net->NickName();
    EXPECT_EQ(Seen(*viewer, *a, PropertyKeys::KillsKey), 1);
    EXPECT_EQ(Seen(*viewer, *a, PropertyKeys::ScoreKey), headshot ? 110 : 100);
    EXPECT_EQ(Seen(*viewer, *b, PropertyKeys::DeathsKey), 1);
  }
  EXPECT_EQ(Health(*a, *b), 0);
  EXPECT_EQ(Health(*c, *b), 0);
  EXPECT_TRUE(Copy(*c, *b)->Ragdolled());
  EXPECT_EQ(EventsReceived(*b, EventCodes::Damage), 4);
  EXPECT_EQ(HitSounds(*b), 4);  // one for each hit, on the victim's client alone
  EXPECT_EQ(HitSounds(*a), 0);
  EXPECT_EQ(Statistic(*a, ProfileStatistics::Headshots), headshot ? 1 : 0);
  EXPECT_EQ(Statistic(*a, ProfileStatistics::Kills), headshot ? 0 : 1);
  EXPECT_EQ(Statistic(*b, ProfileStatistics::Deaths), 1);
  EXPECT_EQ(Statistic(*c, ProfileStatistics::Kills) + Statistic(*c, ProfileStatistics::Deaths), 0);
  const std::vector<std::string> expected =
      headshot ? std::vector<std::string>{"Killed Enemy", "HeatShot Bonus"} : std::vector<std::string>{"Killed Enemy"};
  EXPECT_EQ(scoreLines, expected);
}

INSTANTIATE_TEST_SUITE_P(BodyOrHead, KillCredit, ::testing::Bool());

TEST_F(DamageMatch, TwoShootersBringingAPlayerToZeroTogetherGiveOneCreditedKill) {
  Hit(*a, *b, 100);
  Hit(*c, *b, 100);
  // Both shooters see the victim fall at once; neither is credited before its notice.
  EXPECT_TRUE(Copy(*a, *b)->Dead());
  EXPECT_TRUE(Copy(*c, *b)->Dead());
  EXPECT_EQ(Seen(*a, *a, PropertyKeys::KillsKey), 0);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  Frames(50);
  for (TestClient* viewer : {a, b, c}) {
    EXPECT_EQ(deaths[viewer].size(), 1u);
    EXPECT_EQ(Seen(*viewer, *a, PropertyKeys::KillsKey) + Seen(*viewer, *c, PropertyKeys::KillsKey), 1);
    EXPECT_EQ(Seen(*viewer, *b, PropertyKeys::DeathsKey), 1);
  }
  EXPECT_EQ(EventsReceived(*a, EventCodes::Kill) + EventsReceived(*c, EventCodes::Kill), 2);  // one notice each
  EXPECT_EQ(Statistic(*a, ProfileStatistics::Kills) + Statistic(*c, ProfileStatistics::Kills), 1);
}

TEST_F(DamageMatch, DamageFromOthersDuringTheCountdownChangesNothingButOwnDamageApplies) {
  b->With([](NetworkService&) {
    EventHandler::OnPhaseUpdateEvent(RoundState::Countdown);
    return 0;
  });
  Frames(2);
  b->With([](NetworkService&) {
    GameManager::Instance()->SpawnPlayer(100, 1, Team::All);
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] { return Copy(*a, *b) && Copy(*b, *b) && Copy(*b, *b)->Health() == 100; }));
  const int received = EventsReceived(*b, EventCodes::Damage);
  Hit(*a, *b, 50);
  ASSERT_TRUE(FramesUntil([&] { return EventsReceived(*b, EventCodes::Damage) > received; }));
  Frames(5);
  EXPECT_EQ(Health(*b, *b), 100);
  b->With([](NetworkService&) {
    damage::PlayerDamageHandler::LocalPlayer()->TakeFallDamage(15);
    return 0;
  });
  EXPECT_EQ(Health(*b, *b), 85);
}

TEST_F(DamageMatch, ASuicideAppliesFiveHundredLocallySendsNoDamageAndCreditsNobody) {
  b->With([](NetworkService&) {
    damage::PlayerDamageHandler::LocalPlayer()->Suicide();
    return 0;
  });
  EXPECT_EQ(Health(*b, *b), 0);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  Frames(20);
  for (TestClient* viewer : {a, b, c}) {
    EXPECT_EQ(EventsReceived(*viewer, EventCodes::Damage), 0);
    EXPECT_EQ(deaths[viewer], std::vector<int>{Actor(*b)});
    EXPECT_EQ(Seen(*viewer, *b, PropertyKeys::DeathsKey), 1);
    EXPECT_EQ(Seen(*viewer, *b, PropertyKeys::KillsKey), 0);
  }
  const ReceivedEvent& notice = c->recorder.events.back();
  ASSERT_EQ(notice.code, EventCodes::Kill);
  EXPECT_EQ(notice.payload, Value(ValueArray{Value(std::int32_t{Actor(*b)}), Value(false), Value(std::int32_t{-1})}));
}

TEST_F(DamageMatch, CorruptDamageAndKillsNamingAStrangerChangeNothingOnTheReceivers) {
  std::optional<LogCapture> log;
  b->With([&](NetworkService&) {
    log.emplace();
    return 0;
  });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const ValueArray bad[] = {
      {Value(-20.0f), Value(std::int32_t{3}), Value(Vec3{}), Value(false)},
      {Value(nan), Value(std::int32_t{3}), Value(Vec3{}), Value(false)},
      {Value(std::numeric_limits<float>::infinity()), Value(std::int32_t{3}), Value(Vec3{}), Value(false)},
      {Value(20.0f), Value(std::int32_t{3}), Value(Vec3{}), Value(false), Value(std::int32_t{1})},
      {Value(20.0f), Value("3"), Value(Vec3{}), Value(false)},
  };
  RaiseEventOptions toB;
  toB.TargetActors = {Actor(*b)};
  for (const ValueArray& payload : bad)
    a->With([&](NetworkService& n) { return n.RaiseEvent(EventCodes::Damage, Value(payload), toB); });
  ASSERT_TRUE(FramesUntil([&] { return EventsReceived(*b, EventCodes::Damage) == 5; }));
  EXPECT_EQ(Health(*b, *b), 100);
  EXPECT_EQ(log->Count(LogLevel::Error), 5u);

  // A's own notice of a death by someone who is not in the room: A dies, nobody scores.
  RaiseEventOptions all;
  all.Receivers = ReceiverGroup::All;
  a->With([&](NetworkService& n) {
    return n.RaiseEvent(EventCodes::Kill,
                        Value(ValueArray{Value(std::int32_t{4242}), Value(true), Value(std::int32_t{3})}), all);
  });
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  Frames(20);
  for (TestClient* viewer : {a, b, c}) {
    for (TestClient* player : {a, b, c}) {
      EXPECT_EQ(Seen(*viewer, *player, PropertyKeys::KillsKey), 0);
      EXPECT_EQ(Seen(*viewer, *player, PropertyKeys::ScoreKey), 0);
    }
    EXPECT_EQ(Statistic(*viewer, ProfileStatistics::Headshots), 0);
  }
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Kill names a killer who is not in the room: 4242"));
  EXPECT_EQ(Health(*b, *b), 100);
  b->With([&](NetworkService&) {
    log.reset();
    return 0;
  });
}

TEST_F(DamageMatch, ASecondNoticeOfTheSameDeathChangesNothing) {
  b->With([](NetworkService&) {
    damage::PlayerDamageHandler::LocalPlayer()->Suicide();
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  RaiseEventOptions all;
  all.Receivers = ReceiverGroup::All;
  b->With([&](NetworkService& n) {
    return n.RaiseEvent(EventCodes::Kill,
                        Value(ValueArray{Value(std::int32_t{Actor(*a)}), Value(false), Value(std::int32_t{3})}), all);
  });
  ASSERT_TRUE(FramesUntil([&] { return EventsReceived(*c, EventCodes::Kill) == 2; }));
  Frames(20);
  for (TestClient* viewer : {a, b, c}) {
    EXPECT_EQ(deaths[viewer].size(), 1u);
    EXPECT_EQ(Seen(*viewer, *a, PropertyKeys::KillsKey), 0);
    EXPECT_EQ(Seen(*viewer, *b, PropertyKeys::DeathsKey), 1);
  }
  EXPECT_EQ(b->With([](NetworkService&) { return static_cast<int>(FindObjectsOfType<Ragdoll>().size()); }), 1);
}

TEST_F(DamageMatch, ARespawnedPlayerTakesDamageAgain) {
  Hit(*a, *b, 100);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  ASSERT_TRUE(FramesUntil(
      [&] {
        return b->With([](NetworkService&) { return GameManager::Instance()->State == LocalPlayerState::NOT_SPAWNED; });
      },
      3000, 1.0 / 3.0));
  Deploy(*b);
  ASSERT_TRUE(FramesUntil([&] { return Copy(*a, *b) && !Copy(*a, *b)->Dead(); }));
  Hit(*a, *b, 40);
  EXPECT_EQ(Health(*a, *b), 60);
  ASSERT_TRUE(FramesUntil([&] { return Health(*b, *b) == 60; }));
  Hit(*a, *b, 60);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(2); }));
  Frames(20);
  EXPECT_EQ(Seen(*c, *a, PropertyKeys::KillsKey), 2);
  EXPECT_EQ(Seen(*c, *b, PropertyKeys::DeathsKey), 2);
}

TEST_F(DamageMatch, AForeseenDeathWithoutItsNoticeIsUndoneOnceTheStreamShowsThePlayerAlive) {
  // The shooter's own copy reaches 0, but the damage never reaches the victim.
  a->With([&](NetworkService& n) {
    Copy(*a, *b)->TakeDamage(100, n.LocalActorNumber(), 3, Vec3{}, false);
    return 0;
  });
  damage::PlayerDamageHandler* copy = Copy(*a, *b);
  const auto gameTime = [&] { return a->With([](NetworkService&) { return Time::Current().time(); }); };
  const double felled = gameTime();
  EXPECT_TRUE(copy->Dead());
  EXPECT_TRUE(copy->Ragdolled());
  Seconds(1.5);
  EXPECT_TRUE(copy->Dead());
  ASSERT_TRUE(FramesUntil([&] { return !copy->Dead(); }));
  EXPECT_GE(gameTime() - felled, damage::PlayerDamageHandler::PredictedDeathWait);
  EXPECT_FALSE(copy->Ragdolled());
  EXPECT_EQ(copy->Health(), 100);
  EXPECT_TRUE(deaths[a].empty());
  EXPECT_EQ(Seen(*a, *a, PropertyKeys::KillsKey), 0);
  // And it can be hit and killed as before.
  Hit(*a, *b, 100);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
}

}  // namespace
}  // namespace brimhold::testing
