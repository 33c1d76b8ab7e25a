/*
 * Runs the windowed game from start to exit by way of its screenshot option and judges it by the
 * return code, the log and the file left behind. The fixture first checks that a GL context can be
 * had, then points the preferences at a folder of its own, which TearDown removes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "rendered/render_fixture.h"
#include "windowed_game.h"

namespace brimhold {
namespace {

namespace fs = std::filesystem;

class WindowedGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    if (!testing::OpenTestWindow(&error)) GTEST_SKIP() << "no GL context here: " << error;
    fs::create_directories(dir);
    options.prefsPath = (dir / "prefs.db").string();
    window.width = testing::kTestWidth;
    window.height = testing::kTestHeight;
    // Both tests end by this: the run stops by itself once the frame is reached.
    window.screenshotFrame = 3;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Declared before the scope that makes it current, so it also outlives it.
  ClientContext context{"windowed"};
  ContextScope scope{context};
  // The process id keeps runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("brimhold-window-" + std::to_string(::getpid()));
  LaunchOptions options;
  WindowOptions window;
};

TEST_F(WindowedGameTest, TheScreenshotOfFrameNIsAPngAndTheGameThenExits) {
  window.screenshotPath = (dir / "shot.png").string();
  LogCapture log;
  EXPECT_EQ(RunWindowedGame(options, window), 0);
  std::ifstream png(window.screenshotPath, std::ios::binary);
  char signature[8] = {};
  png.read(signature, sizeof signature);
  // A PNG file starts with one non-text byte and then these three letters. The buffer is zeroed,
  // so a missing or empty file fails here.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Screenshot of frame 3 written"));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "GL errors"));
}

TEST_F(WindowedGameTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  // The parent folder is never created, so opening the file must fail.
  window.screenshotPath = (dir / "no such folder" / "shot.png").string();
  LogCapture log;
  EXPECT_EQ(RunWindowedGame(options, window), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be written"));
}

}  // namespace
}  // namespace brimhold
