#include "modes/mode_logic.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "match/local_actor.h"
#include "modes/mode_assets.h"

namespace brimhold::testing {
namespace {

class ModeLogicTest : public EngineTest {};

// Every mode keeps the local player down for the same respawn wait and states only its
// sides: one for the free-for-all modes, two that may switch for the team modes.
TEST_F(ModeLogicTest, EveryModeSharesTheRespawnWaitAndStatesItsSides) {
  LocalActor::SetSource([] { return 4; });
  const struct {
    GameMode mode;
    bool teams;
  } expected[] = {{GameMode::FFA, false}, {GameMode::TDM, true}, {GameMode::CTF, true}, {GameMode::GunGame, false}};
  const std::vector<std::shared_ptr<GameModeLogicBase>> logics = MakeModeLogics();
  ASSERT_EQ(logics.size(), std::size(expected));
  for (std::size_t i = 0; i < logics.size(); ++i) {
    GameModeLogicBase& logic = *logics[i];
    SCOPED_TRACE(static_cast<int>(logic.Mode()));
    EXPECT_EQ(logic.Mode(), expected[i].mode);
    EXPECT_EQ(logic.HasTeams(), expected[i].teams);
    EXPECT_EQ(logic.CanChangeTeams(), expected[i].teams);
    EXPECT_TRUE(logic.UsesDeployMenu());
    EXPECT_TRUE(logic.CanRespawn());
    logic.OnPlayerDeath(4, 7, false, 1);
    Frames(299);  // 50 frames a second
    EXPECT_FALSE(logic.CanRespawn());
    Frames(1);
    EXPECT_TRUE(logic.CanRespawn());
  }
}

}  // namespace
}  // namespace brimhold::testing
