/*
 * Feeds deaths straight into the logic and steps engine frames to pin down when the local player
 * may respawn, then asks a fresh one about its winner and sides.
 */
#include "modes/ffa_logic.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "match/local_actor.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

class FFALogicTest : public EngineTest {};

TEST_F(FFALogicTest, TheLocalPlayerMayRespawnSixSecondsAfterDying) {
  LocalActor::SetSource([] { return 4; });
  FFALogic logic;
  EXPECT_TRUE(logic.CanDeploy());
  EXPECT_TRUE(logic.CanRespawn());
  Frames(50);                           // one second
  logic.OnPlayerDeath(7, 4, false, 1);  // someone else died
  EXPECT_TRUE(logic.CanRespawn());
  logic.OnPlayerDeath(4, 7, false, 1);
  // At 50 frames a second the wait is 300 frames: after 299 it still holds, and the single frame
  // further down ends it.
  Frames(299);
  EXPECT_FALSE(logic.CanRespawn());
  EXPECT_TRUE(logic.CanDeploy());  // the deploy menu is not held back
  Frames(1);
  EXPECT_TRUE(logic.CanRespawn());
}

TEST_F(FFALogicTest, NobodyWinsAnEmptyRoomAndChangingSidesIsRefused) {
  FFALogic logic;
  EXPECT_EQ(logic.GetWinner(), "Nobody");
  EXPECT_FALSE(logic.HasTeams());
  EXPECT_TRUE(logic.IsInGameMode(Team::All));
  LogCapture log;
  EXPECT_EQ(logic.ChangeTeam(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace brimhold::testing
