#include "game_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

namespace fs = std::filesystem;

class GameStartTest : public ::testing::Test {
protected:
  ClientContext context{"start"};
  ContextScope scope{context};
  fs::path dir = fs::temp_directory_path() / ("brimhold-start-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(GameStartTest, StartsWithTheShippedData) {
  LaunchOptions options;
  options.prefsPath = (dir / "prefs.db").string();
  EXPECT_TRUE(StartGameServices(options));
  EXPECT_TRUE(fs::exists(options.prefsPath));
}

TEST_F(GameStartTest, RefusesABrokenCatalogue) {
  fs::copy(fs::path(BRIMHOLD_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
  std::ofstream(dir / "data" / "weapons.json") << "{ \"weapons\": [ { \"id\": 1 } ] }";
  LaunchOptions options;
  options.prefsPath = (dir / "prefs.db").string();
  options.dataFolder = (dir / "data").string();
  LogCapture log;
  EXPECT_FALSE(StartGameServices(options));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "weapons.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the game cannot start"));
}

}  // namespace
}  // namespace brimhold
