/*
 * Exercises the helpers that read and write room and player properties, using a single client in
 * an offline room. Writes go through RoomExtensions and PlayerExtensions and are read back at once
 * or counted by callback targets as frames pass. EnterRoom has to come first in tests that need a
 * room or a local player.
 */
#include <gtest/gtest.h>

#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/room_utils.h"
#include "match/team_helper.h"
#include "offline_match_fixture.h"
#include "platform/log/log.h"
#include "rules/scoring.h"

namespace brimhold::testing {
namespace {

class RoomAccessors : public OfflineMatch {};

TEST_F(RoomAccessors, RoomPropertiesReadWithDefaultsAndTeamScores) {
  EXPECT_FALSE(RoomExtensions::HasProperty("GameMode"));  // no room yet
  EnterRoom();
  EXPECT_TRUE(RoomExtensions::HasProperty("GameMode"));
  EXPECT_EQ(RoomExtensions::GetProperty("missing", Value(7)), Value(7));
  EXPECT_EQ(RoomExtensions::GetTeamScore(Team::RGF), 0);
  EXPECT_EQ(RoomExtensions::GetTeamScore(Team::Marines), 0);
  RoomExtensions::AddToTeamScore(Team::Marines);
  RoomExtensions::AddToTeamScore(Team::Marines);
  EXPECT_EQ(RoomExtensions::GetTeamScore(Team::Marines), 2);  // own writes read back at once
  EXPECT_EQ(RoomExtensions::GetProperty("MarineScore"), Value(2));

  LogCapture log;
  RoomExtensions::AddToTeamScore(Team::All);
  EXPECT_EQ(RoomExtensions::GetTeamScore(Team::None), 0);
  // One warning from the attempt to add and one from the read, so a refused addition warns once
  // and not again for reading the old score.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Attempting to access score for team that does not have a score!"));
}

TEST_F(RoomAccessors, PlayerStatisticsProgressAndResetButTheTeamStays) {
  EnterRoom();
  // Called for its side effect; the team checks below depend on it.
  manager_->CurrentGameModeLogic();  // free-for-all puts the player on All
  const RoomMember* me = net_.LocalPlayer();
  PlayerExtensions::ProgressIntegerProperty(me, PropertyKeys::KillsKey);
  PlayerExtensions::ProgressIntegerProperty(me, PropertyKeys::ScoreKey, Scoring::PointsPerHeadshot);
  EXPECT_EQ(PlayerExtensions::GetIntegerProperty(me, PropertyKeys::KillsKey), 1);
  // The score had no earlier value, so progress counts from zero: 0 + 110. Without an amount, as
  // for the kills, the step is 1.
  EXPECT_EQ(PlayerExtensions::GetIntegerProperty(me, PropertyKeys::ScoreKey), 110);
  EXPECT_EQ(TeamHelper::GetOurTeam(), Team::All);
  PlayerExtensions::ResetStats(me);
  // The empty default tells a stored zero from a missing property: had the reset removed the keys,
  // this would fail.
  for (auto key : {PropertyKeys::KillsKey, PropertyKeys::DeathsKey, PropertyKeys::ScoreKey, PropertyKeys::PingKey})
    EXPECT_EQ(PlayerExtensions::GetProperty(me, key, Value()), Value(0)) << key;
  EXPECT_EQ(TeamHelper::GetOurTeam(), Team::All);

  LogCapture log;
  EXPECT_EQ(PlayerExtensions::GetProperty(nullptr, "Kills", Value(3)), Value(3));
  EXPECT_TRUE(log.Contains("Trying to get property of null player"));
}

TEST_F(RoomAccessors, APropertyWriteFromInsideAPropertiesCallbackIsSafe) {
  EnterRoom();
  struct Echo : NetCallbacks {
    int seen = 0;
    void OnRoomPropertiesUpdate(const PropertyTable& changed) override {
      // The write to b causes a further update, which lacks a and so does not write again. The
      // counter also limits the echo to the first change of a.
      if (changed.Contains("a") && ++seen == 1) RoomExtensions::SetProperty("b", std::int32_t{2});
    }
  } echo;
  Registration registration = net_.AddCallbackTarget(echo);
  RoomExtensions::SetProperty("a", std::int32_t{1});
  Frames(3);
  EXPECT_EQ(RoomExtensions::GetProperty("a"), Value(1));
  EXPECT_EQ(RoomExtensions::GetProperty("b"), Value(2));
}

TEST_F(RoomAccessors, ThePingIsRefreshedASecondAfterTheMapStartsThenEveryTenSeconds) {
  EnterRoom();
  int refreshes = 0;
  struct Count : NetCallbacks {
    int* count;
    void OnPlayerPropertiesUpdate(const RoomMember&, const PropertyTable& changed) override {
      if (changed.Contains("Ping")) ++*count;
    }
  } counter;
  counter.count = &refreshes;
  Registration registration = net_.AddCallbackTarget(counter);
  Frames(40);  // 0.84 s since the map started
  EXPECT_EQ(refreshes, 0);
  // Frames last 0.02 s: 42 so far make 0.84 s, and these ten bring it to 1.04 s, just past the
  // first refresh. The 500 below add ten seconds, reaching 11.04 s, just past the second.
  Frames(10);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(PlayerExtensions::HasProperty(net_.LocalPlayer(), PropertyKeys::PingKey));
  Frames(500);
  EXPECT_EQ(refreshes, 2);
}

TEST(RoomUtils, RandomModesAreDeclaredModes) {
  // The draw is random, so a single call could miss a bad value; fifty make that unlikely.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(IsDeclared(RoomUtils::GetRandomEnum<GameMode>()));
}

}  // namespace
}  // namespace brimhold::testing
