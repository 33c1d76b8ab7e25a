/*
 * Runs the whole windowed game inside the test process and judges it by its exit code, its log and
 * what it leaves behind. The fixture prepares the options and a scratch folder, and each test
 * changes what it needs before calling RunWindowedGame, which blocks until the game ends. A run
 * ends either at the screenshot frame or by a signal raised from a network callback.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "platform/net/network_service.h"
#include "rendered/render_fixture.h"
#include "server/embedded_server.h"
#include "windowed_game.h"

namespace brimhold {
namespace {

namespace fs = std::filesystem;

class WindowedGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    // The window is opened only to see whether a GL context can be made, and closes again at once;
    // the game opens its own.
    if (!testing::OpenTestWindow(&error)) GTEST_SKIP() << "no GL context here: " << error;
    fs::create_directories(dir_);
    // Keeps the preferences in the scratch folder, so a run neither reads nor changes those of the
    // user.
    options_.prefsPath = (dir_ / "prefs.db").string();
    window_.width = testing::kTestWidth;
    window_.height = testing::kTestHeight;
    window_.screenshotFrame = 3;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The context has to be declared before the scope that refers to it, so that it is also
  // destroyed after it.
  ClientContext context_{"windowed"};
  ContextScope scope_{context_};
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir_ = fs::temp_directory_path() / ("brimhold-window-" + std::to_string(::getpid()));
  LaunchOptions options_;
  WindowOptions window_;
};

TEST_F(WindowedGameTest, TheScreenshotOfFrameNIsAPngAndTheGameThenExits) {
  window_.screenshotPath = (dir_ / "shot.png").string();
  LogCapture log;
  EXPECT_EQ(RunWindowedGame(options_, window_), 0);
  std::ifstream png(window_.screenshotPath, std::ios::binary);
  char signature[8] = {};
  png.read(signature, sizeof signature);
  // A PNG file starts with a byte that is not text, followed by these three letters. If the file
  // is missing, the buffer stays zero and the comparison fails.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Screenshot of frame 3 written"));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "GL errors"));
}

TEST_F(WindowedGameTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  // The parent folder is never created, so the file cannot be opened for writing.
  window_.screenshotPath = (dir_ / "no such folder" / "shot.png").string();
  LogCapture log;
  EXPECT_EQ(RunWindowedGame(options_, window_), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be written"));
}

// Stops the run the way a terminal's kill does, once the game is in a room.
struct TerminateOnJoin : NetCallbacks {
  // raise runs the handler before it returns, so the game's own handler must be installed by the
  // time a room is joined; the default action would end the test process.
  void OnJoinedRoom() override { std::raise(SIGTERM); }
};

TEST_F(WindowedGameTest, AStoppedWindowLeavesItsRoomAndSavesAsTheHeadlessGameDoes) {
  auto server = server::EmbeddedServer::Start();
  ASSERT_TRUE(server);
  options_.server = ServerAddress{server->Host(), server->Port()};
  options_.nickname = "leaver";
  window_.screenshotFrame = 1'000'000;  // only the signal ends this run
  TerminateOnJoin terminate;
  // Held until after the run so the callback stays registered, and declared after its target so
  // that it is released first.
  const Registration registration = NetworkService::Instance().AddCallbackTarget(terminate);
  LogCapture log;
  EXPECT_EQ(RunWindowedGame(options_, window_), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Leaving room"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Saving."));

  // Another player looking at the lobby straight after finds no room kept for the leaver.
  ClientContext watcherContext("watcher");
  // From here Instance() gives the watcher's own network service instead of the one the game used.
  ContextScope watcherScope(watcherContext);
  NetworkService& watcher = NetworkService::Instance();
  ServerSettings settings;
  settings.Host = server->Host();
  settings.Port = server->Port();
  ASSERT_TRUE(watcher.ConnectUsingSettings(settings));
  // Service has to be called for the connection to make progress. The loop gives up after 20000
  // rounds of at least a millisecond, about 20 seconds.
  for (int i = 0; i < 20000 && !watcher.InLobby(); ++i) {
    watcher.Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(watcher.InLobby());
  // An empty list passes as well; a room still listed must have no players.
  for (const RoomListing& room : watcher.RoomList())
    EXPECT_EQ(room.PlayerCount, 0) << room.Name << " still counts the player that quit";
}

}  // namespace
}  // namespace brimhold
