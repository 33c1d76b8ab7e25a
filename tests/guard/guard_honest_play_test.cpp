// Bots playing whole rounds of every mode over a server whose rooms run the guard: honest
// play, with its bunched hits, blasts, falls and respawns, never trips it.

#include <gtest/gtest.h>

#include "../match/match_fixture.h"
#include "bots/bot_brain.h"
#include "bots/bot_map.h"
#include "guard/guard_fixture.h"
#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "shop/deploy_menu.h"

namespace brimhold::testing {
namespace {

struct Round {
  GameMode mode;
  const char* map;
};

// Derives from the match fixture, not GuardFixture, and borrows only its static Rules(), so the
// game data is loaded once and shared by the runs of all modes in the process.
class GuardHonestPlay : public MatchFixture, public ::testing::WithParamInterface<Round> {
protected:
  void SetUp() override {
    server::ServerConfig config = TestConfig();
    config.guardStrikeLimit = 1000;  // every finding is counted, nobody leaves
    StartServer(config, std::make_shared<guard::GameRulesGuardFactory>(GuardFixture::Rules()));
  }

  void Fill(int players) {
    armed_ = true;
    mode_ = GetParam().mode;
    // The first bot hosts the room and the rest join it, so this order matters: Deaths() later
    // reads through bots_.front().
    bots_.push_back(&Host("bot0", GetParam().map));
    for (int i = 1; i < players; ++i) bots_.push_back(&Guest("bot" + std::to_string(i), GetParam().map));
    for (std::size_t i = 0; i < bots_.size(); ++i)
      bots_[i]->With([&](NetworkService&) {
        SetBotDataFolder(BRIMHOLD_SOURCE_DIR "/data");
        // Each bot gets its own number here, 200 for bot0 up to 205 for bot5 in a room of six.
        brains_.push_back(InstallBotBrain({BotSkill::Normal, 200 + static_cast<std::uint32_t>(i), true}));
        return 0;
      });
    Seconds(2.5);
    for (TestClient* bot : bots_)
      bot->With([](NetworkService&) {
        DeployMenu::Instance()->autoDeploy = true;
        DeployMenu::Instance()->Deploy();
        return 0;
      });
  }

  int Deaths() {
    // The sum is taken in the first bot's context, so it counts the deaths that this client sees
    // in the members' properties.
    return bots_.front()->With([](NetworkService& n) {
      int deaths = 0;
      for (const RoomMember& member : n.PlayerList())
        deaths += PlayerExtensions::GetIntegerProperty(&member, PropertyKeys::DeathsKey);
      return deaths;
    });
  }

  // Not owned here. As members of the derived class, both vectors are destroyed before the
  // fixture's own members, brains_ first.
  std::vector<TestClient*> bots_;
  std::vector<std::vector<Registration>> brains_;
};

TEST_P(GuardHonestPlay, BotsPlayARoundWithoutASingleFinding) {
  Fill(6);
  // 1800 frames of 1/30 s make 60 seconds of play.
  for (int frame = 0; frame < 60 * 30; ++frame) Frame(1.0 / 30);
  // Without this, a round in which the bots stood still would pass with no findings and prove
  // nothing.
  EXPECT_GE(Deaths(), 2) << "the bots fought (and respawned)";
  std::string findings;
  for (const auto& [rule, count] : server_->GuardFindings()) findings += rule + ": " + std::to_string(count) + " ";
  EXPECT_TRUE(server_->GuardFindings().empty()) << findings;
}

// The mode alone names each instance, and gtest needs unique names, so a second round of the same
// mode would need another suffix.
INSTANTIATE_TEST_SUITE_P(EveryMode, GuardHonestPlay,
                         ::testing::Values(Round{GameMode::FFA, "Capital"}, Round{GameMode::TDM, "Urban"},
                                           Round{GameMode::CTF, "Overpass"}, Round{GameMode::GunGame, "Downtown"}),
                         [](const auto& round) { return std::string(ToString(round.param.mode)); });

}  // namespace
}  // namespace brimhold::testing
