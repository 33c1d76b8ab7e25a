/*
 * Checks the map loader on the game's own map files and on a small map built in memory. SmallMap
 * returns a valid document. One test reads its fields back, and the MapDataRefusal cases each
 * change or remove one value in it and expect an exact message with file and field. The rest cover
 * text that is no map, unreadable paths, the log entry for a refusal, and the lookup from map name
 * to file name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

using nlohmann::json;

// The name must be one the game knows: MapFileName gives nothing for others, and the result is
// dereferenced unchecked.
std::string MapPath(std::string_view name) {
  return std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps/" + std::string(*MapFileName(name));
}

// The smallest map the loader accepts: a floor and eight spawn points.
json SmallMap() {
  // The points run along x from 0 to 70. The play area spans -100 to 100 in x and z and -10 to 30
  // in y, so all of them lie inside.
  json points = json::array();
  for (int i = 0; i < 8; ++i) points.push_back({i * 10, 0, 0});
  return {
      {"name", "Test"},
      {"spawnDistance", {{"minimum", 10}, {"maximum", 100}}},
      {"playArea", {{"center", {0, 10, 0}}, {"size", {200, 40, 200}}}},
      {"overviewCamera", {{"position", {0, 30, -50}}, {"pitch", 30}, {"yaw", 0}}},
      {"flagBases", {{{"team", "RGF"}, {"position", {-20, 0, 0}}}, {{"team", "Marines"}, {"position", {20, 0, 0}}}}},
      {"spawnPoints", points},
      {"spawnGroups", {{{"team", "RGF"}, {"points", {0, 1, 2, 3}}}, {{"team", "Marines"}, {"points", {4, 5, 6, 7}}}}},
      {"blocks",
       {{{"position", {0, -0.5, 0}}, {"size", {200, 1, 200}}, {"surface", "Concrete"}},
        {{"position", {5, 0.5, 5}}, {"size", {1, 1, 1}}, {"rotation", {0, 90, 0}}}}},
  };
}

// Beyond loading, this sets minimums for the shipped maps that the loader does not demand, such as
// 50 blocks where it is content with one.
TEST(MapData, EveryMapLoads) {
  for (std::string_view name : MapNames) {
    SCOPED_TRACE(std::string(name));
    const MapLoadResult result = LoadMapData(MapPath(name));
    // Stops the whole test at the first map that fails, since the lines below dereference the
    // result.
    ASSERT_TRUE(result.map) << result.error;
    const MapData& map = *result.map;
    EXPECT_EQ(map.name, name);
    EXPECT_GE(map.spawnPoints.size(), 8u);
    EXPECT_GE(map.blocks.size(), 50u);
    for (std::string_view team : MapTeamNames) {
      ASSERT_NE(map.SpawnGroupOf(team), nullptr);
      ASSERT_NE(map.FlagBaseOf(team), nullptr);
    }
    // Sized for twenty to thirty-two players: room to keep the spawn distance.
    EXPECT_GE(std::max(map.playArea.size.x, map.playArea.size.z), 2 * map.minimumSpawnDistance);
  }
}

TEST(MapData, ReadsTheFieldsOfASmallMap) {
  // Dumped to text, so the values pass through the same parsing as a file.
  const MapLoadResult result = ParseMapData(SmallMap().dump(), "test.json");
  ASSERT_TRUE(result.map) << result.error;
  const MapData& map = *result.map;
  EXPECT_EQ(map.minimumSpawnDistance, 10);
  EXPECT_EQ(map.maximumSpawnDistance, 100);
  // Point 3 was made as 3 * 10 along x.
  EXPECT_EQ(map.spawnPoints[3], (Vec3{30, 0, 0}));
  // The Marines' group holds points 4 to 7.
  EXPECT_EQ(map.SpawnGroupOf("Marines")->points.front(), 4u);
  EXPECT_EQ(map.FlagBaseOf("RGF")->position, (Vec3{-20, 0, 0}));
  EXPECT_EQ(map.blocks[0].surface, "Concrete");
  // The second block names no surface and gets this default, which is not among the names a file
  // may give.
  EXPECT_EQ(map.blocks[1].surface, "Untagged");
  // A quarter turn about y.
  EXPECT_NEAR(map.blocks[1].rotation.y, std::sqrt(0.5f), 1e-5f);
  // A rotation of 90 degrees has a half angle of 45, whose sine and cosine are both the root of
  // 0.5, about 0.707.
  EXPECT_NEAR(map.blocks[1].rotation.w, std::sqrt(0.5f), 1e-5f);
  EXPECT_EQ(map.blocks[0].rotation, Quat::Identity());
  EXPECT_EQ(map.overviewCamera.pitchDegrees, 30);
  EXPECT_TRUE(map.playArea.Contains({99, 29, -99}));
  // The top of the area is its centre plus half its height: 10 + 20 = 30, so 31 is outside.
  EXPECT_FALSE(map.playArea.Contains({0, 31, 0}));
}

// One change to SmallMap and the full message it must cause.
struct BadMap {
  const char* pointer;  // JSON pointer of the value to change
  json value;           // null removes it
  const char* error;
};

// GoogleTest finds this function through the type's namespace and uses it to show the parameter of
// a failing case, for example "/name = 5".
void PrintTo(const BadMap& bad, std::ostream* out) { *out << bad.pointer << " = " << bad.value.dump(); }

class MapDataRefusal : public ::testing::TestWithParam<BadMap> {};

TEST_P(MapDataRefusal, NamesTheFileAndTheField) {
  const BadMap& bad = GetParam();
  json map = SmallMap();
  const json::json_pointer pointer(bad.pointer);
  if (bad.value.is_null()) {
    // A pointer cannot erase its own target, so the value is removed through its parent: by index
    // from an array, by key from an object.
    json& parent = map[pointer.parent_pointer()];
    if (parent.is_array()) {
      // Later elements move down. Without flagBases[0] the Marines' base takes its place, so the
      // error names the list and the missing team, not an index.
      parent.erase(std::stoul(pointer.back()));
    } else {
      parent.erase(pointer.back());
    }
  } else {
    // Creates the member when it is absent, which is how the cases for unknown fields, such as
    // /version, add theirs.
    map[pointer] = bad.value;
  }
  const MapLoadResult result = ParseMapData(map.dump(), "data/maps/test.json");
  EXPECT_FALSE(result.map);
  // The result carries one message, so each case also fixes which fault is named when a change
  // breaks more than one rule. Without spawn point 7, for instance, a group still refers to it,
  // but the count is reported.
  EXPECT_EQ(result.error, bad.error);
}

// Several values are wrong only against SmallMap's own numbers: a height of 50 is above the play
// area's top of 30, index 8 is one past the last of eight points, and a maximum distance of 5 is
// below the minimum of 10. Changing SmallMap can therefore change what these cases test.
INSTANTIATE_TEST_SUITE_P(
    Fields, MapDataRefusal,
    ::testing::Values(
        BadMap{"/blocks/1/size", {1, 0, 1}, "data/maps/test.json: blocks[1].size[1]: must be > 0"},
        BadMap{"/blocks/1/size", {1, 1}, "data/maps/test.json: blocks[1].size: expected three numbers"},
        BadMap{"/blocks/0/surface", "Glass",
               "data/maps/test.json: blocks[0].surface: must be one of Concrete, Wood, Cardboard, Metal"},
        BadMap{"/blocks/0/colour", "red", "data/maps/test.json: blocks[0].colour: unknown field"},
        BadMap{"/blocks/0/position", nullptr, "data/maps/test.json: blocks[0].position: missing"},
        BadMap{"/blocks", json::array(), "data/maps/test.json: blocks: must hold at least one block"},
        BadMap{"/name", nullptr, "data/maps/test.json: name: missing"},
        BadMap{"/name", "", "data/maps/test.json: name: must not be empty"},
        BadMap{"/name", 5, "data/maps/test.json: name: expected a string"},
        BadMap{"/spawnPoints/7", nullptr, "data/maps/test.json: spawnPoints: must hold at least 8 points"},
        BadMap{"/spawnPoints/2/1", "up", "data/maps/test.json: spawnPoints[2][1]: expected a number"},
        BadMap{"/spawnPoints/2/1", 1e7, "data/maps/test.json: spawnPoints[2][1]: must be <= 1000000"},
        BadMap{"/spawnPoints/0", {0, 50, 0}, "data/maps/test.json: spawnPoints[0]: must lie inside the play area"},
        BadMap{"/spawnGroups/0/team", "Blue", "data/maps/test.json: spawnGroups[0].team: must be RGF or Marines"},
        BadMap{"/spawnGroups/1/points/2", 8, "data/maps/test.json: spawnGroups[1].points[2]: must name a spawn point"},
        BadMap{"/spawnGroups/1/points/2", -1, "data/maps/test.json: spawnGroups[1].points[2]: must be >= 0"},
        BadMap{"/spawnGroups/1/points", json::array(),
               "data/maps/test.json: spawnGroups[1].points: must name at least one spawn point"},
        BadMap{"/spawnGroups/1", nullptr, "data/maps/test.json: spawnGroups: needs a group for Marines"},
        BadMap{"/flagBases/1/team", "RGF", "data/maps/test.json: flagBases[1].team: has a base already"},
        BadMap{"/flagBases/0", nullptr, "data/maps/test.json: flagBases: needs a base for RGF"},
        BadMap{"/flagBases", "none", "data/maps/test.json: flagBases: expected an array"},
        BadMap{"/spawnDistance/maximum", 5,
               "data/maps/test.json: spawnDistance.maximum: must be greater than the minimum"},
        BadMap{"/spawnDistance/minimum", 0, "data/maps/test.json: spawnDistance.minimum: must be > 0"},
        BadMap{"/playArea/size", {10, -1, 10}, "data/maps/test.json: playArea.size[1]: must be > 0"},
        BadMap{"/overviewCamera", 3, "data/maps/test.json: overviewCamera: expected an object"},
        BadMap{"/overviewCamera/yaw", nullptr, "data/maps/test.json: overviewCamera.yaw: missing"},
        BadMap{"/version", 2, "data/maps/test.json: version: unknown field"}));

TEST(MapData, RefusesTextThatIsNotAMap) {
  // Only the beginning is compared, because the parser words the rest.
  EXPECT_THAT(ParseMapData("{ blocks: ", "a.json").error, ::testing::StartsWith("a.json: invalid JSON: "));
  EXPECT_THAT(ParseMapData("", "a.json").error, ::testing::StartsWith("a.json: invalid JSON: "));
  EXPECT_EQ(ParseMapData("[1, 2]", "a.json").error, "a.json: must hold a JSON object");
}

TEST(MapData, RefusesRepeatedMembersAndFolders) {
  EXPECT_EQ(ParseMapData(R"({"name": "A", "name": "B"})", "a.json").error,
            "a.json: member \"name\" appears twice in one object");
  // The maps folder exists but is no file, and must be refused like a missing one.
  const std::string folder = std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps";
  EXPECT_EQ(LoadMapData(folder).error, folder + ": cannot be read");
}

TEST(MapData, ARefusedFileIsLogged) {
  // Created before the load so that it is there to receive the message.
  LogCapture log;
  const MapLoadResult result = LoadMapData("/nonexistent/urban.json");
  EXPECT_FALSE(result.map);
  EXPECT_EQ(result.error, "/nonexistent/urban.json: cannot be read");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Map refused: /nonexistent/urban.json: cannot be read"));
}

TEST(MapData, OnlyTheGamesMapsHaveFiles) {
  EXPECT_EQ(MapFileName("Urban"), "urban.json");
  EXPECT_EQ(MapFileName("Overpass"), "overpass.json");
  // The lookup is exact, including case: the file's own spelling is not a map name, and neither is
  // a path. Unknown names give no file name at all.
  EXPECT_EQ(MapFileName("urban"), std::nullopt);
  EXPECT_EQ(MapFileName("../../etc/passwd"), std::nullopt);
}

}  // namespace
}  // namespace brimhold
