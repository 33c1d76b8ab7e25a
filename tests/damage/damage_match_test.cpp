/*
 * Plays hits, deaths and respawns between three clients of one room and compares what each of them
 * ends up with: health, death lists, kill and score properties, profile statistics and received
 * events. A test acts inside a client's With, through Hit, or by raising an event by hand, then
 * runs frames until the effect has arrived. Negative checks follow a further run of frames, so
 * that a second credit or death would have had time to show. The shooter's copy of the victim
 * changes at once, while the victim's own health and the shared properties follow later, which is
 * why immediate and awaited checks alternate.
 */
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

// Goes through With because Current() depends on which client is running; called outside, it would
// not be tied to the client asked about.
int Statistic(TestClient& client, CoreStatistic name) {
  return client.With([&](NetworkService&) { return ProfileStatistics::Current().Count(name); });
}

// Counts clips whose name starts with "Hit " and that were played at a position; the bool adds 0
// or 1. The static_cast is unchecked, so the client's audio output has to be a
// RecordingAudioOutput.
int HitSounds(TestClient& client) {
  return client.With([](NetworkService&) {
    int hits = 0;
    for (const PlayedSound& sound : static_cast<RecordingAudioOutput&>(AudioOutput::Current()).Played())
      hits += sound.clip.starts_with("Hit ") && sound.positional;
    return hits;
  });
}

// The parameter is the headshot flag: the same four hits are played once to the body and once to
// the head.
class KillCredit : public DamageMatch, public ::testing::WithParamInterface<bool> {};

TEST_P(KillCredit, TheVictimsClientOwnsTheDeathAndTheKillerIsCreditedOnce) {
  const bool headshot = GetParam();
  std::vector<std::string> scoreLines;
  // Declared after scoreLines, so it is destroyed first and the listener's reference to the vector
  // never dangles. It listens on the killer's client alone.
  Registration scoreListener = a_->With([&](NetworkService&) {
    return EventHandler::OnKill().Add([&](const std::string& type, float) { scoreLines.push_back(type); });
  });
  // Three hits of 30 leave 100 - 90 = 10, so the victim must still be alive; the fourth would take
  // it to -20 and has to end at 0.
  for (int i = 0; i < 3; ++i) Hit(*a_, *b_, 30, headshot);
  ASSERT_TRUE(FramesUntil([&] { return Health(*b_, *b_) == 10; }));
  EXPECT_TRUE(b_->With([](NetworkService&) { return GameManager::Instance()->IsAlive(); }));
  Hit(*a_, *b_, 30, headshot);
  // The death and the score are awaited separately, the score on the bystander's client, since one
  // can arrive before the other.
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1) && Seen(*c_, *a_, PropertyKeys::ScoreKey) > 0; }));
  // Time for a second credit to arrive, which the exact counts below would catch.
  Frames(20);

  EXPECT_EQ(b_->With([](NetworkService&) { return GameManager::Instance()->State; }), LocalPlayerState::DEAD);
  for (TestClient* viewer : {a_, b_, c_}) {
    EXPECT_EQ(deaths_[viewer], std::vector<int>{Actor(*b_)}) << viewer->net->NickName();
    EXPECT_EQ(Seen(*viewer, *a_, PropertyKeys::KillsKey), 1);
    // A kill is worth 100 and a headshot adds 10, but KillsKey rises by 1 either way.
    EXPECT_EQ(Seen(*viewer, *a_, PropertyKeys::ScoreKey), headshot ? 110 : 100);
    EXPECT_EQ(Seen(*viewer, *b_, PropertyKeys::DeathsKey), 1);
  }
  EXPECT_EQ(Health(*a_, *b_), 0);
  EXPECT_EQ(Health(*c_, *b_), 0);
  EXPECT_TRUE(Copy(*c_, *b_)->Ragdolled());
  // The fatal hit travels as a Damage event like the three before it, so the victim receives four.
  EXPECT_EQ(EventsReceived(*b_, EventCodes::Damage), 4);
  EXPECT_EQ(HitSounds(*b_), 4);  // one for each hit, on the victim's client alone
  EXPECT_EQ(HitSounds(*a_), 0);
  // In the profile a headshot kill is counted under Headshots instead of Kills, unlike the room's
  // KillsKey, which counts both kinds.
  EXPECT_EQ(Statistic(*a_, ProfileStatistics::Headshots), headshot ? 1 : 0);
  EXPECT_EQ(Statistic(*a_, ProfileStatistics::Kills), headshot ? 0 : 1);
  EXPECT_EQ(Statistic(*b_, ProfileStatistics::Deaths), 1);
  EXPECT_EQ(Statistic(*c_, ProfileStatistics::Kills) + Statistic(*c_, ProfileStatistics::Deaths), 0);
  // The comparison includes the order: the kill line comes before its bonus line.
  const std::vector<std::string> expected =
      headshot ? std::vector<std::string>{"Killed Enemy", "HeatShot Bonus"} : std::vector<std::string>{"Killed Enemy"};
  EXPECT_EQ(scoreLines, expected);
}

INSTANTIATE_TEST_SUITE_P(BodyOrHead, KillCredit, ::testing::Bool());

TEST_F(DamageMatch, TwoShootersBringingAPlayerToZeroTogetherGiveOneCreditedKill) {
  // Both hits are dealt before another frame runs, so neither shooter can have heard of the
  // other's. Each takes the full 100 and is fatal by itself.
  Hit(*a_, *b_, 100);
  Hit(*c_, *b_, 100);
  // Both shooters see the victim fall at once; neither is credited before its notice.
  EXPECT_TRUE(Copy(*a_, *b_)->Dead());
  EXPECT_TRUE(Copy(*c_, *b_)->Dead());
  // Falling on the shooter's screen is a prediction; the kill property must stay at 0 until the
  // victim's client has confirmed the death.
  EXPECT_EQ(Seen(*a_, *a_, PropertyKeys::KillsKey), 0);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  Frames(50);
  for (TestClient* viewer : {a_, b_, c_}) {
    EXPECT_EQ(deaths_[viewer].size(), 1u);
    // The sum is checked because the test does not fix which shooter gets the kill, just that
    // exactly one does.
    EXPECT_EQ(Seen(*viewer, *a_, PropertyKeys::KillsKey) + Seen(*viewer, *c_, PropertyKeys::KillsKey), 1);
    EXPECT_EQ(Seen(*viewer, *b_, PropertyKeys::DeathsKey), 1);
  }
  EXPECT_EQ(EventsReceived(*a_, EventCodes::Kill) + EventsReceived(*c_, EventCodes::Kill), 2);  // one notice each
  EXPECT_EQ(Statistic(*a_, ProfileStatistics::Kills) + Statistic(*c_, ProfileStatistics::Kills), 1);
}

// The phase is changed on the victim's client alone, so the hit is still sent and it is the
// receiving side that has to ignore it.
TEST_F(DamageMatch, DamageFromOthersDuringTheCountdownChangesNothingButOwnDamageApplies) {
  b_->With([](NetworkService&) {
    EventHandler::OnPhaseUpdateEvent(RoundState::Countdown);
    return 0;
  });
  Frames(2);
  b_->With([](NetworkService&) {
    // Spawns the player anew after the phase change, so the hit meets a fresh body with 100
    // health.
    GameManager::Instance()->SpawnPlayer(100, 1, Team::All);
    return 0;
  });
  // Both copies are tested for null before use, and the shooter's has to exist too, because Hit is
  // about to act on it.
  ASSERT_TRUE(FramesUntil([&] { return Copy(*a_, *b_) && Copy(*b_, *b_) && Copy(*b_, *b_)->Health() == 100; }));
  // Counted after the spawn, so that the wait below ends on the new hit and not on an earlier
  // event.
  const int received = EventsReceived(*b_, EventCodes::Damage);
  Hit(*a_, *b_, 50);
  // Waiting for the event to arrive shows that the damage was received and ignored; health still
  // at 100 would otherwise prove nothing.
  ASSERT_TRUE(FramesUntil([&] { return EventsReceived(*b_, EventCodes::Damage) > received; }));
  Frames(5);
  EXPECT_EQ(Health(*b_, *b_), 100);
  b_->With([](NetworkService&) {
    // Fall damage is the player's own and still counts in the countdown: 100 - 15 = 85, with no
    // frame needed in between.
    damage::PlayerDamageHandler::LocalPlayer()->TakeFallDamage(15);
    return 0;
  });
  EXPECT_EQ(Health(*b_, *b_), 85);
}

TEST_F(DamageMatch, ASuicideAppliesFiveHundredLocallySendsNoDamageAndCreditsNobody) {
  b_->With([](NetworkService&) {
    damage::PlayerDamageHandler::LocalPlayer()->Suicide();
    return 0;
  });
  // Read before another frame runs, so the damage must have been applied on the spot and not
  // through an event that comes back.
  EXPECT_EQ(Health(*b_, *b_), 0);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  Frames(20);
  for (TestClient* viewer : {a_, b_, c_}) {
    EXPECT_EQ(EventsReceived(*viewer, EventCodes::Damage), 0);
    EXPECT_EQ(deaths_[viewer], std::vector<int>{Actor(*b_)});
    EXPECT_EQ(Seen(*viewer, *b_, PropertyKeys::DeathsKey), 1);
    EXPECT_EQ(Seen(*viewer, *b_, PropertyKeys::KillsKey), 0);
  }
  // Relies on the kill notice being the last event the bystander recorded, even after the extra
  // frames; the code is asserted before the payload is compared. The first element is the killer's
  // actor number, here the victim's own, which is why no kill is credited.
  const ReceivedEvent& notice = c_->recorder.events.back();
  ASSERT_EQ(notice.code, EventCodes::Kill);
  EXPECT_EQ(notice.payload, Value(ValueArray{Value(std::int32_t{Actor(*b_)}), Value(false), Value(std::int32_t{-1})}));
}

TEST_F(DamageMatch, CorruptDamageAndKillsNamingAStrangerChangeNothingOnTheReceivers) {
  // An optional, so that the capture can be created and destroyed inside the victim's With, and
  // therefore records that client's log, while the test reads it from outside.
  std::optional<LogCapture> log;
  b_->With([&](NetworkService&) {
    log.emplace();
    return 0;
  });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each payload breaks one rule and is otherwise well formed: a negative amount, NaN, infinity, a
  // fifth element, and a string where the integer belongs. A rejection can thus be traced to a
  // single check.
  const ValueArray bad[] = {
      {Value(-20.0f), Value(std::int32_t{3}), Value(Vec3{}), Value(false)},
      {Value(nan), Value(std::int32_t{3}), Value(Vec3{}), Value(false)},
      {Value(std::numeric_limits<float>::infinity()), Value(std::int32_t{3}), Value(Vec3{}), Value(false)},
      {Value(20.0f), Value(std::int32_t{3}), Value(Vec3{}), Value(false), Value(std::int32_t{1})},
      {Value(20.0f), Value("3"), Value(Vec3{}), Value(false)},
  };
  RaiseEventOptions toB;
  toB.TargetActors = {Actor(*b_)};
  for (const ValueArray& payload : bad)
    a_->With([&](NetworkService& n) { return n.RaiseEvent(EventCodes::Damage, Value(payload), toB); });
  // The events have to arrive before unchanged health means anything.
  ASSERT_TRUE(FramesUntil([&] { return EventsReceived(*b_, EventCodes::Damage) == 5; }));
  EXPECT_EQ(Health(*b_, *b_), 100);
  // One error for each of the five payloads, so none is dropped silently or reported twice.
  EXPECT_EQ(log->Count(LogLevel::Error), 5u);

  // A's own notice of a death by someone who is not in the room: A dies, nobody scores.
  RaiseEventOptions all;
  // All includes the sender, so A handles its own notice as the others do.
  all.Receivers = ReceiverGroup::All;
  a_->With([&](NetworkService& n) {
    return n.RaiseEvent(EventCodes::Kill,
                        Value(ValueArray{Value(std::int32_t{4242}), Value(true), Value(std::int32_t{3})}), all);
  });
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  Frames(20);
  for (TestClient* viewer : {a_, b_, c_}) {
    for (TestClient* player : {a_, b_, c_}) {
      EXPECT_EQ(Seen(*viewer, *player, PropertyKeys::KillsKey), 0);
      EXPECT_EQ(Seen(*viewer, *player, PropertyKeys::ScoreKey), 0);
    }
    // The notice carries true as its headshot flag, yet with no killer to credit no client may
    // count a headshot.
    EXPECT_EQ(Statistic(*viewer, ProfileStatistics::Headshots), 0);
  }
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Kill names a killer who is not in the room: 4242"));
  // The notice is about its sender, so the player who received it keeps full health.
  EXPECT_EQ(Health(*b_, *b_), 100);
  // Ends the capture in the client where it began.
  b_->With([&](NetworkService&) {
    log.reset();
    return 0;
  });
}

TEST_F(DamageMatch, ASecondNoticeOfTheSameDeathChangesNothing) {
  b_->With([](NetworkService&) {
    damage::PlayerDamageHandler::LocalPlayer()->Suicide();
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  RaiseEventOptions all;
  all.Receivers = ReceiverGroup::All;
  // The dead player's client announces the death again, this time naming A as the killer.
  // Accepting it would credit A with a kill and count a second death.
  b_->With([&](NetworkService& n) {
    return n.RaiseEvent(EventCodes::Kill,
                        Value(ValueArray{Value(std::int32_t{Actor(*a_)}), Value(false), Value(std::int32_t{3})}), all);
  });
  // Two kill notices in total: the suicide's and the one raised by hand.
  ASSERT_TRUE(FramesUntil([&] { return EventsReceived(*c_, EventCodes::Kill) == 2; }));
  Frames(20);
  for (TestClient* viewer : {a_, b_, c_}) {
    EXPECT_EQ(deaths_[viewer].size(), 1u);
    EXPECT_EQ(Seen(*viewer, *a_, PropertyKeys::KillsKey), 0);
    EXPECT_EQ(Seen(*viewer, *b_, PropertyKeys::DeathsKey), 1);
  }
  // The second notice must not build another ragdoll on the victim's client.
  EXPECT_EQ(b_->With([](NetworkService&) { return static_cast<int>(FindObjectsOfType<Ragdoll>().size()); }), 1);
}

TEST_F(DamageMatch, ARespawnedPlayerTakesDamageAgain) {
  Hit(*a_, *b_, 100);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  // The player has to be back in NOT_SPAWNED before Deploy. This wait passes its own limits in
  // place of the defaults used by the others.
  ASSERT_TRUE(FramesUntil(
      [&] {
        return b_->With(
            [](NetworkService&) { return GameManager::Instance()->State == LocalPlayerState::NOT_SPAWNED; });
      },
      3000, 1.0 / 3.0));
  Deploy(*b_);
  // The shooter's client must show the new, living copy first, or the next hit would fall on the
  // dead one.
  ASSERT_TRUE(FramesUntil([&] { return Copy(*a_, *b_) && !Copy(*a_, *b_)->Dead(); }));
  Hit(*a_, *b_, 40);
  // The shooter's copy drops to 60 at once; the victim's own health follows when the event
  // arrives.
  EXPECT_EQ(Health(*a_, *b_), 60);
  ASSERT_TRUE(FramesUntil([&] { return Health(*b_, *b_) == 60; }));
  // Exactly the 60 that is left, so a copy still carrying damage from its first life would give
  // other numbers.
  Hit(*a_, *b_, 60);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(2); }));
  Frames(20);
  // Kills and deaths are running totals that the respawn does not reset.
  EXPECT_EQ(Seen(*c_, *a_, PropertyKeys::KillsKey), 2);
  EXPECT_EQ(Seen(*c_, *b_, PropertyKeys::DeathsKey), 2);
}

TEST_F(DamageMatch, AForeseenDeathWithoutItsNoticeIsUndoneOnceTheStreamShowsThePlayerAlive) {
  // The shooter's own copy reaches 0, but the damage never reaches the victim.
  a_->With([&](NetworkService& n) {
    Copy(*a_, *b_)->TakeDamage(100, n.LocalActorNumber(), 3, Vec3{}, false);
    return 0;
  });
  // The same pointer is used to the end of the undo: the copy is revived in place and not replaced
  // by a new one.
  damage::PlayerDamageHandler* copy = Copy(*a_, *b_);
  // Measured on the shooter's clock, since it is that client which foresaw the death and waits for
  // the notice.
  const auto gameTime = [&] { return a_->With([](NetworkService&) { return Time::Current().time(); }); };
  const double felled = gameTime();
  EXPECT_TRUE(copy->Dead());
  EXPECT_TRUE(copy->Ragdolled());
  // Still inside the waiting time: a late notice must not find the victim standing up again.
  Seconds(1.5);
  EXPECT_TRUE(copy->Dead());
  ASSERT_TRUE(FramesUntil([&] { return !copy->Dead(); }));
  // The undo may come later than PredictedDeathWait, because it also needs the stream to show the
  // player alive, but never sooner.
  EXPECT_GE(gameTime() - felled, damage::PlayerDamageHandler::PredictedDeathWait);
  EXPECT_FALSE(copy->Ragdolled());
  EXPECT_EQ(copy->Health(), 100);
  // A death that was only foreseen is not announced, so nothing has to be taken back from the list
  // or the score.
  EXPECT_TRUE(deaths_[a_].empty());
  EXPECT_EQ(Seen(*a_, *a_, PropertyKeys::KillsKey), 0);
  // And it can be hit and killed as before.
  Hit(*a_, *b_, 100);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
}

}  // namespace
}  // namespace brimhold::testing
