// Bots in a free-for-all round over a real server on loopback: every client a whole game
// with a bot brain at its input, stepped on one driven clock.

#include <gtest/gtest.h>

#include <map>

#include "../match/match_fixture.h"
#include "bots/bot_brain.h"
#include "bots/bot_map.h"
#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "net/network_player.h"
#include "rules/map_names.h"
#include "shop/deploy_menu.h"

namespace brimhold::testing {
namespace {

class BotMatch : public MatchFixture {
protected:
  struct Tally {
    int kills = 0, deaths = 0;
  };

  void Fill(const std::string& map, int players) {
    armed_ = true;
    bots_.push_back(&Host("bot0", map));
    for (int i = 1; i < players; ++i) bots_.push_back(&Guest("bot" + std::to_string(i), map));
    for (std::size_t i = 0; i < bots_.size(); ++i)
      bots_[i]->With([&](NetworkService&) {
        SetBotDataFolder(BRIMHOLD_SOURCE_DIR "/data");
        brains_.push_back(InstallBotBrain({BotSkill::Normal, 100 + static_cast<std::uint32_t>(i), true}));
        return 0;
      });
    Seconds(2.5);  // the deploy menu opens two seconds into the match
    for (TestClient* bot : bots_)
      bot->With([](NetworkService&) {
        DeployMenu::Instance()->autoDeploy = true;
        DeployMenu::Instance()->Deploy();
        return 0;
      });
  }

  // Kills and deaths of every player, as the host's room shows them.
  std::map<int, Tally> Tallies() {
    return bots_.front()->With([](NetworkService& n) {
      std::map<int, Tally> tallies;
      for (const RoomMember& member : n.PlayerList())
        tallies[member.ActorNumber] = {PlayerExtensions::GetIntegerProperty(&member, PropertyKeys::KillsKey),
                                       PlayerExtensions::GetIntegerProperty(&member, PropertyKeys::DeathsKey)};
      return tallies;
    });
  }

  // Plays `seconds` of game time in frames of dt, noting for each client the longest time
  // its living player stayed within 2 m of one spot.
  void Play(
      double seconds, double dt, const std::function<bool()>& done = [] { return false; }) {
    std::map<TestClient*, std::pair<Vec3, double>> anchors;
    for (int frame = 0; frame < static_cast<int>(seconds / dt) && !done(); ++frame) {
      Frame(dt);
      for (TestClient* bot : bots_) {
        const std::optional<Vec3> at = bot->With([](NetworkService&) -> std::optional<Vec3> {
          const NetworkPlayer* player = NetworkPlayer::LocalPlayer();
          if (!player) return std::nullopt;
          return player->transform().position();
        });
        auto& [anchor, since] = anchors[bot];
        if (!at || Vec3::Distance(*at, anchor) >= 2) {
          anchor = at.value_or(Vec3{});
          since = 0;
          continue;
        }
        since += dt;
        longestStill_[bot] = std::max(longestStill_[bot], since);
      }
    }
  }

  std::vector<TestClient*> bots_;
  std::vector<std::vector<Registration>> brains_;
  std::map<TestClient*, double> longestStill_;
};

TEST_F(BotMatch, BotsFightEachOtherInAFreeForAll) {
  Fill("Capital", 4);
  Play(60, 1.0 / 30);
  const std::map<int, Tally> tallies = Tallies();
  ASSERT_EQ(tallies.size(), 4u);
  int kills = 0;
  for (const auto& [actor, tally] : tallies) kills += tally.kills;
  EXPECT_GE(kills, 2);
  for (const auto& [bot, still] : longestStill_) EXPECT_LT(still, 30) << bot->context.Name();
}

// Capture the flag on every map: a bot team finds its way to the enemy flag, takes it home
// and scores, within a bounded number of frames of the driven clock.
class BotFlagMatch : public BotMatch, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(BotFlagMatch, ABotTeamStealsAndCapturesAFlag) {
  mode_ = GameMode::CTF;
  Fill(std::string(GetParam()), 6);
  const auto captured = [&] {
    return bots_.front()->With([](NetworkService&) {
      return RoomExtensions::GetTeamScore(Team::RGF) + RoomExtensions::GetTeamScore(Team::Marines);
    });
  };
  Play(300, 1.0 / 30, [&] { return captured() > 0; });
  EXPECT_GE(captured(), 1) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EveryMap, BotFlagMatch, ::testing::ValuesIn(MapNames),
                         [](const auto& info) { return std::string(info.param); });

// Eight bots, a three-minute round: everyone kills and dies, nobody stays stuck. About a
// minute of computing per map, so they run by hand (--gtest_also_run_disabled_tests).
class BotRound : public BotMatch, public ::testing::WithParamInterface<const char*> {};

TEST_P(BotRound, EightBotsKillAndDieInAFreeForAllRound) {
  Fill(GetParam(), 8);
  Play(180, 1.0 / 30);
  const std::map<int, Tally> tallies = Tallies();
  ASSERT_EQ(tallies.size(), 8u);
  for (const auto& [actor, tally] : tallies) {
    EXPECT_GE(tally.kills, 1) << GetParam() << ": player " << actor;
    EXPECT_GE(tally.deaths, 1) << GetParam() << ": player " << actor;
  }
  for (const auto& [bot, still] : longestStill_) EXPECT_LT(still, 30) << GetParam() << ": " << bot->context.Name();
}

INSTANTIATE_TEST_SUITE_P(DISABLED_EveryMap, BotRound, ::testing::Values("Urban", "Downtown", "Capital", "Overpass"));

}  // namespace
}  // namespace brimhold::testing
