// A lone bot sent across each map: it gets there in time and keeps to the walkable area.

#include <gtest/gtest.h>

#include <cmath>

#include "../match/match_fixture.h"
#include "bots/bot_brain.h"
#include "bots/bot_map.h"
#include "content/map_navigation.h"
#include "net/network_player.h"
#include "rules/map_data.h"
#include "shop/deploy_menu.h"

namespace brimhold::testing {
namespace {

class BotWalk : public MatchFixture, public ::testing::WithParamInterface<const char*> {
protected:
  static constexpr double Bound = 60;  // game seconds to cross a map
  static constexpr double Dt = 1.0 / 30;
};

TEST_P(BotWalk, CrossesTheMapOnWalkableGround) {
  armed_ = true;
  TestClient& bot = Host("walker", GetParam());
  // Declared out here and filled inside the lambda, so the bot's registrations last for the whole
  // walk.
  std::vector<Registration> brain;
  bot.With([&](NetworkService&) {
    SetBotDataFolder(BRIMHOLD_SOURCE_DIR "/data");
    brain = InstallBotBrain({BotSkill::Normal, 3, true});
    return 0;
  });
  Seconds(2.5);
  bot.With([](NetworkService&) { return DeployMenu::Instance()->Deploy(), 0; });
  ASSERT_TRUE(
      FramesUntil([&] { return bot.With([](NetworkService&) { return NetworkPlayer::LocalPlayer() != nullptr; }); }));

  Vec3 goal;
  const NavMesh* mesh = nullptr;
  bot.With([&](NetworkService&) {
    const MapData& map = *CurrentBotMap();
    mesh = NavigationFor(map);
    const Vec3 feet = NetworkPlayer::LocalPlayer()->transform().position();
    // Picks the spawn point farthest from the bot. goal starts at its default value, so the first
    // point taken must already lie farther from the feet than that.
    for (Vec3 point : map.spawnPoints)
      if (Vec3::Distance(point, feet) > Vec3::Distance(goal, feet)) goal = point;
    NetworkPlayer::LocalPlayer()->GetComponent<BotBrain>()->GoTo(goal);
    return 0;
  });
  // Checked out here because ASSERT_NE returns without a value, which the lambda above, returning
  // an int, does not allow.
  ASSERT_NE(mesh, nullptr);
  double walked = 0, offMesh = 0;
  float left = 0;
  // Arrival breaks out before the step is added, so walked stays under Bound. A bot that does not
  // arrive uses up about 1800 frames (60 s at 30 a second) and fails the first check below.
  for (; walked < Bound; walked += Dt) {
    Frame(Dt);
    const Vec3 feet = bot.With([](NetworkService&) {
      const NetworkPlayer* player = NetworkPlayer::LocalPlayer();
      return player ? player->transform().position() : Vec3{};
    });
    // The origin is the capsule's middle: its feet stand a metre below.
    if (!mesh->NearestWalkable(feet - Vec3{0, 1, 0}, 1.0f)) offMesh += Dt;
    // Height is left out, so a goal on a slope or step still counts as reached within 1.5 m.
    left = std::hypot(feet.x - goal.x, feet.z - goal.z);
    if (left < 1.5f) break;
  }
  EXPECT_LT(walked, Bound) << GetParam() << ": still " << left << " m from the goal";
  // A total over the walk, not one stretch: at 1/30 s a frame, about 30 frames off the mesh are
  // too many.
  EXPECT_LT(offMesh, 1.0) << GetParam() << ": seconds off the walkable area";
}

INSTANTIATE_TEST_SUITE_P(Maps, BotWalk, ::testing::Values("Urban", "Downtown", "Capital", "Overpass"));

}  // namespace
}  // namespace brimhold::testing
