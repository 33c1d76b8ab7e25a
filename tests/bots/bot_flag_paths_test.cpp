// On every map, a walk from each side's spawn points to the other side's flag base ends where
// the flag is touched: the attackers of capture the flag can always reach it.

#include <gtest/gtest.h>

#include <cmath>

#include "bots/bot_navigation.h"
#include "content/map_navigation.h"
#include "modes/flag_info.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

// The parameter is a map name, so each test below runs once for each map.
class BotFlagPaths : public ::testing::TestWithParam<std::string_view> {};

TEST_P(BotFlagPaths, EveryAttackerReachesTheEnemyFlag) {
  const MapLoadResult loaded =
      LoadMapData(std::string(BRIMHOLD_SOURCE_DIR "/data/maps/") + std::string(*MapFileName(GetParam())));
  ASSERT_TRUE(loaded.map) << GetParam();
  // Refers into loaded, which must stay alive as long as the map is used.
  const MapData& map = *loaded.map;
  ASSERT_EQ(map.flagBases.size(), 2u);
  for (const MapFlagBase& flag : map.flagBases)
    for (const MapSpawnGroup& group : map.spawnGroups) {
      // A team does not attack its own flag, so only the spawn groups of the other side are
      // walked.
      if (group.team == flag.team) continue;
      for (std::size_t index : group.points) {
        const Vec3 from = map.spawnPoints.at(index);
        const std::vector<Vec3> path = BotPath(map, from, flag.position);
        // Stops here on an empty path, because back() below needs at least one point.
        ASSERT_FALSE(path.empty()) << GetParam() << ": no way from spawn " << index << " to the " << flag.team
                                   << " flag";
        const Vec3 end = path.back();
        // Distance on the ground and difference in height are checked apart, since the touch zone
        // has a radius and a height of its own. A path that ends under the flag would pass the
        // first check and fail the second.
        EXPECT_LE(std::hypot(end.x - flag.position.x, end.z - flag.position.z), FlagInfo::TouchRadius)
            << GetParam() << ": the way from spawn " << index << " ends beside the " << flag.team << " flag";
        EXPECT_LE(std::fabs(end.y - flag.position.y), FlagInfo::TouchHeight)
            << GetParam() << ": the way from spawn " << index << " ends below or above the " << flag.team << " flag";
      }
    }
}

// From anywhere a bot may stand (a grid over the play area, snapped to walkable ground).
TEST_P(BotFlagPaths, FromAnywhereTheWayEndsAtTheFlag) {
  const MapLoadResult loaded =
      LoadMapData(std::string(BRIMHOLD_SOURCE_DIR "/data/maps/") + std::string(*MapFileName(GetParam())));
  ASSERT_TRUE(loaded.map) << GetParam();
  const MapData& map = *loaded.map;
  const NavMesh* mesh = NavigationFor(map);
  ASSERT_NE(mesh, nullptr);
  const Vec3 centre = map.playArea.center, half = map.playArea.size * 0.5f;
  int starts = 0, shortWays = 0;
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j)
      for (float height : {0.0f, 6.0f, 12.0f}) {
        // Dividing by 4 while i runs from 0 to 8 spans the whole area: with a half width of 40 the
        // offsets from the centre go -40, -30, up to 0 at i = 4 and +40 at i = 8.
        const Vec3 probe{centre.x - half.x + half.x * i / 4, height, centre.z - half.z + half.z * j / 4};
        const std::optional<Vec3> from = mesh->NearestWalkable(probe, 3);
        // No walkable ground near this probe, so no bot could start from it.
        if (!from) continue;
        for (const MapFlagBase& flag : map.flagBases) {
          const std::vector<Vec3> path = BotPath(map, *from, flag.position);
          if (path.empty()) continue;  // an island of the mesh
          ++starts;
          const Vec3 end = path.back();
          if (std::hypot(end.x - flag.position.x, end.z - flag.position.z) > FlagInfo::TouchRadius ||
              std::fabs(end.y - flag.position.y) > FlagInfo::TouchHeight) {
            ++shortWays;
            // Records the failure and carries on, so one run lists every start whose way ends
            // short.
            ADD_FAILURE() << GetParam() << ": from " << from->x << " " << from->y << " " << from->z << " to the "
                          << flag.team << " flag the way ends at " << end.x << " " << end.y << " " << end.z;
          }
        }
      }
  // Without this the test would pass on a map where no start was found or every path was empty.
  EXPECT_GT(starts, 0);
  EXPECT_EQ(shortWays, 0);
}

// The map name becomes part of the test name, where GoogleTest takes only letters, digits and
// underscores; a map name with a space would not do.
INSTANTIATE_TEST_SUITE_P(EveryMap, BotFlagPaths, ::testing::ValuesIn(MapNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace brimhold
