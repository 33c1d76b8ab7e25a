/*
 * Loads the guard's rules from the game's data folder, once intact and once from a copy with a
 * damaged map. Together the tests hold that one bad map costs only itself: loading still succeeds,
 * the map's lookup comes back empty and the reason goes to the log.
 */
#include "guard/guard_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log/log.h"

namespace brimhold::guard {
namespace {

// The game's data with one map file broken.
std::filesystem::path DataWithABrokenMap(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / ("broken-" + file);
  // Clears what an earlier run left, since the copy below fails on files that already exist.
  std::filesystem::remove_all(folder);
  std::filesystem::copy(BRIMHOLD_SOURCE_DIR "/data", folder, std::filesystem::copy_options::recursive);
  // Truncates the map to unfinished JSON; the temporary stream closes at the end of the statement,
  // so the file is written before the folder is returned.
  std::ofstream(folder / "maps" / file) << "{\"name\": ";
  return folder;
}

TEST(GuardRules, AMapThatDoesNotLoadIsLeftOutAndTheOthersPlay) {
  // Must exist before Load runs, as the error is logged during loading.
  LogCapture log;
  std::string error;
  const auto rules = GuardRules::Load(DataWithABrokenMap("downtown.json"), &error);
  ASSERT_TRUE(rules) << error;
  EXPECT_FALSE(rules->MapOf("Downtown"));
  for (const char* map : {"Urban", "Capital", "Overpass"}) EXPECT_TRUE(rules->MapOf(map)) << map;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "guard: map Downtown left out")) << "and why";
}

TEST(GuardRules, EveryMapOfTheGameLoadsWithItsSpawnPointsAndFlagBases) {
  std::string error;
  const auto rules = GuardRules::Load(BRIMHOLD_SOURCE_DIR "/data", &error);
  ASSERT_TRUE(rules) << error;
  for (const char* map : {"Urban", "Downtown", "Capital", "Overpass"}) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(rules->MapOf(map));
    EXPECT_FALSE(rules->MapOf(map)->spawnPoints.empty());
    EXPECT_EQ(rules->MapOf(map)->flagBases.size(), 2u);
  }
  EXPECT_FALSE(rules->MapOf("Nowhere"));
}

}  // namespace
}  // namespace brimhold::guard
