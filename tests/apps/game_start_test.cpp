/*
 * Starts the game as a launch would and checks what it does with good, damaged and unwritable
 * files, and whether it gets as far as playing. Some tests stop at StartGameServices, which loads
 * the data and preferences; others call StartGame and step the engine until the embedded server
 * has let the player in. Each test has its own client context and a temporary folder for its
 * preferences, and those that damage data work on a copy there.
 */
#include "game_start.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <chrono>
#include <thread>

#include "bots/bot_brain.h"
#include "equipment/inventory_manager.h"
#include "match/game_manager.h"
#include "net/network_player.h"
#include "platform/context/client_context.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/net/network_service.h"
#include "platform/prefs/pref_store.h"

namespace brimhold {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A file
// that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class GameStartTest : public ::testing::Test {
protected:
  ClientContext context_{"start"};
  ContextScope scope_{context_};
  // The process id keeps test programs running side by side out of each other's folder.
  fs::path dir_ = fs::temp_directory_path() / ("brimhold-start-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }

  // The embedded server runs on its own thread and clock, as in the game: frames go on
  // until the player spawns, with a pause in each for the server to answer. The bound only
  // keeps a broken start from hanging the run.
  static bool PlayUntilSpawned() {
    // The bound of 60000 frames is 1200 s of game time at 0.02 s a frame, but about a minute of
    // real time with the 1 ms pauses.
    Engine::Current().SetClock(std::make_unique<ManualClock>(0.02));  // game time without waiting
    // There may be no manager yet in the first frames, so that is tested before IsAlive.
    auto spawned = [&] { return GameManager::Instance() && GameManager::Instance()->IsAlive(); };
    for (int frame = 0; frame < 60000 && !spawned(); ++frame) {
      Engine::Current().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return spawned();
  }
};

TEST_F(GameStartTest, StartsWithTheShippedData) {
  LaunchOptions options;
  options.prefsPath = (dir_ / "prefs.db").string();
  EXPECT_TRUE(StartGameServices(options));
  EXPECT_TRUE(fs::exists(options.prefsPath));
}

TEST_F(GameStartTest, PreferencesThatCannotBeSavedAreReportedOnceAndKeptInMemory) {
  // A directory where the file should be, and another program's database.
  const fs::path folder = dir_ / "a-folder";
  fs::create_directories(folder);
  const fs::path foreign = dir_ / "other.db";
  {
    // The block closes the database before its bytes are read below, so the comparison starts from
    // a finished file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('ana', 3)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
  }
  const std::string foreignBytes = ReadBytes(foreign);
  for (const fs::path& path : {folder, foreign}) {
    SCOPED_TRACE(path.string());
    LaunchOptions options;
    options.prefsPath = path.string();
    ::testing::internal::CaptureStderr();
    // Preferences that cannot be saved do not stop the start; they are reported on the error
    // stream instead.
    EXPECT_TRUE(StartGameServices(options));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("brimhold: the preferences in " + path.string() + " cannot be saved"), std::string::npos)
        << errors;
    // Capturing begins after the start has made its report, so an error counted here would be a
    // second one, caused by the write.
    LogCapture log;
    EXPECT_TRUE(PrefStore::Current().SetInt("kills", 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  }
  // The other program's file must be untouched to the byte, not merely still readable.
  EXPECT_EQ(ReadBytes(foreign), foreignBytes);
  // The two entries are the folder and the foreign database; a renamed copy or a new file beside
  // them would make three.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "something was moved aside";
}

TEST_F(GameStartTest, RefusesABrokenCatalogue) {
  fs::copy(fs::path(BRIMHOLD_SOURCE_DIR) / "data", dir_ / "data", fs::copy_options::recursive);
  // This is well-formed JSON whose one weapon has nothing but an id, so the refusal comes from
  // checking the content rather than from parsing.
  std::ofstream(dir_ / "data" / "weapons.json") << "{ \"weapons\": [ { \"id\": 1 } ] }";
  LaunchOptions options;
  options.prefsPath = (dir_ / "prefs.db").string();
  options.dataFolder = (dir_ / "data").string();
  LogCapture log;
  EXPECT_FALSE(StartGameServices(options));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "weapons.json"));
  // Besides naming the file, the log must say that the start as a whole failed.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the game cannot start"));
}

TEST_F(GameStartTest, PlaysOnTheEmbeddedServerWhenNoServerIsGiven) {
  LaunchOptions options;
  options.prefsPath = (dir_ / "prefs.db").string();
  options.nickname = "solo";
  const auto session = StartGame(options);
  ASSERT_TRUE(session);
  EXPECT_TRUE(PlayUntilSpawned()) << "the headless game did not deploy";
  NetworkService& net = NetworkService::Instance();
  // Alone on the embedded server, the player is the master client of the room.
  EXPECT_TRUE(net.IsMasterClient());
  EXPECT_EQ(net.NickName(), "solo");
  EXPECT_EQ(GameManager::CurrentGameMode(), GameMode::FFA);
  // The catalogue came with the menu's persistent scene and outlived the load of the map.
  ASSERT_NE(InventoryManager::Instance(), nullptr);
  EXPECT_FALSE(InventoryManager::Instance()->AllWeapons().empty());
}

TEST_F(GameStartTest, OneBrokenMapIsLeftOutAndTheGamePlaysOnTheOthers) {
  fs::copy(fs::path(BRIMHOLD_SOURCE_DIR) / "data", dir_ / "data", fs::copy_options::recursive);
  // The text breaks off after the name's colon, so the map cannot be parsed. Unlike a broken
  // weapon catalogue, this costs the one map and not the start.
  std::ofstream(dir_ / "data" / "maps" / "downtown.json") << "{ \"name\": ";
  LaunchOptions options;
  options.prefsPath = (dir_ / "prefs.db").string();
  options.dataFolder = (dir_ / "data").string();
  LogCapture log;
  const auto session = StartGame(options);
  ASSERT_TRUE(session) << "the embedded server and its guard start without the map";
  // The guard loads the maps too, and has to report the one it leaves out.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "guard: map Downtown left out"));
  EXPECT_TRUE(PlayUntilSpawned()) << "the headless game did not deploy";
}

TEST_F(GameStartTest, TheGeneratedNicknameIsKeptFromLaunchToLaunch) {
  LaunchOptions options;
  options.prefsPath = (dir_ / "prefs.db").string();
  options.headless = true;
  // Each launch gets a fresh context over the same preferences file, so the name can pass from one
  // to the next only through that file. The session is declared last and so is destroyed before
  // its context.
  auto launch = [&] {
    ClientContext launchContext("launch");
    ContextScope launchScope(launchContext);
    auto session = StartGame(options);
    EXPECT_TRUE(session);
    const std::string name = NetworkService::Instance().NickName();
    // Quits while the launch's context is still current.
    if (session) QuitGame(*session);
    return name;
  };
  const std::string first = launch();
  EXPECT_TRUE(first.starts_with("Player")) << first;
  // The second launch shows that the name was saved, the third that reading it back did not
  // replace it.
  EXPECT_EQ(launch(), first);
  EXPECT_EQ(launch(), first);
}

TEST_F(GameStartTest, TheHeadlessPlayerAndItsBotsShareTheRoom) {
  LaunchOptions options;
  options.prefsPath = (dir_ / "prefs.db").string();
  options.headless = true;
  options.bots = 2;
  const auto session = StartGame(options);
  ASSERT_TRUE(session);
  Engine::Current().SetClock(std::make_unique<ManualClock>(0.02));
  NetworkService& net = NetworkService::Instance();
  // Three members are the player and its two bots. The headless player must also carry a BotBrain,
  // which may come later than the room, so LocalPlayer is tested for null first.
  auto everyoneIn = [&] {
    return net.InRoom() && net.PlayerList().size() == 3 && NetworkPlayer::LocalPlayer() &&
           NetworkPlayer::LocalPlayer()->GetComponent<BotBrain>();
  };
  // As above: the server and the bots' clocks are real, so the frames pause for them.
  for (int frame = 0; frame < 60000 && !everyoneIn(); ++frame) {
    Engine::Current().Step();
    // The bots are stepped apart from the engine; without this call they would not get into the
    // room.
    StepBots(options, *session);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(everyoneIn()) << net.PlayerList().size() << " players in the room";
  int bots = 0;
  // Adds 1 for each name with the prefix. Two out of three shows that the headless player is not
  // named as a bot, although it has a brain.
  for (const RoomMember& member : net.PlayerList()) bots += member.NickName.starts_with("[bot] ");
  EXPECT_EQ(bots, 2);
  session->bots.reset();  // they leave
  // The engine goes on stepping so that this client hears of the departures; the player itself
  // stays, which leaves one.
  for (int frame = 0; frame < 60000 && net.PlayerList().size() > 1; ++frame) {
    Engine::Current().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(net.PlayerList().size(), 1u);
}

}  // namespace
}  // namespace brimhold
