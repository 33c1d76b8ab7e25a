/*
 * Checks that a game ending its run leaves its room, as seen by another player on the same server.
 * The game lives in a context of its own, and InGame makes that context current for each call into
 * it. The test brings the game into a room, lets a watcher join and see it, then runs it to its
 * end and waits for the watcher to lose sight of it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../platform/net/net_test_support.h"
#include "game_start.h"
#include "platform/engine/engine.h"

namespace brimhold::testing {
namespace {

namespace fs = std::filesystem;

// The game as the program runs it, on a server of the test, watched by another player.
class GameQuit : public NetFixture {
protected:
  // The game's context comes after the server has started, which logs on the default one.
  void SetUp() override {
    NetFixture::SetUp();
    gameContext_ = std::make_unique<ClientContext>("game");
  }
  void TearDown() override {
    {
      // The session is destroyed with the game's context current and before that context goes; the
      // server stops after both, and the folder with the preferences goes last.
      ContextScope scope(*gameContext_);
      session_.reset();
    }
    gameContext_.reset();
    NetFixture::TearDown();
    fs::remove_all(dir_);
  }
  template <class F> auto InGame(F&& f) {
    ContextScope scope(*gameContext_);
    return f(NetworkService::Instance());
  }

  std::unique_ptr<ClientContext> gameContext_;
  fs::path dir_ = fs::temp_directory_path() / ("brimhold-quit-" + std::to_string(::getpid()));
  std::unique_ptr<GameSession> session_;
};

TEST_F(GameQuit, AStoppedRunLeavesItsRoomForGoodBeforeItEnds) {
  LaunchOptions options;
  options.headless = true;
  options.nickname = "quitter";
  options.prefsPath = (dir_ / "prefs.db").string();
  options.server = ServerAddress{server_->Host(), server_->Port()};
  options.frames = 1;
  session_ = InGame([&](NetworkService&) { return StartGame(options); });
  ASSERT_TRUE(session_);
  // Steps the game by hand while StepUntil waits, since it has to answer the server meanwhile.
  auto gameStep = [&] {
    InGame([](NetworkService&) {
      Engine::Current().Step();
      return 0;
    });
  };
  ASSERT_TRUE(StepUntil([&] {
    gameStep();
    return InGame([](NetworkService& n) { return n.InRoom(); });
  }));
  // Copies the values out, so they stay usable after the game has left the room.
  const auto [room, actor, settings] = InGame([](NetworkService& n) {
    return std::tuple{n.Room()->Name, n.LocalActorNumber(), n.Settings()};
  });

  TestClient& watcher = AddClient("watcher");
  watcher.With([&](NetworkService& n) { return n.ConnectUsingSettings(settings); });
  ASSERT_TRUE(StepUntil([&] {
    gameStep();
    return watcher.net->InLobby();
  }));
  watcher.With([&](NetworkService& n) { return n.JoinRoom(room); });
  // The watcher must have seen the player first, or its absence at the end would prove nothing.
  ASSERT_TRUE(StepUntil([&] {
    gameStep();
    return watcher.net->FindPlayer(actor) != nullptr;
  }));

  EXPECT_TRUE(InGame([&](NetworkService&) { return RunGame(options, *session_); }));
  InGame([&](NetworkService&) {
    session_.reset();
    return 0;
  });
  // The game is no longer stepped here, so its departure must already have been sent.
  EXPECT_TRUE(StepUntil([&] { return watcher.net->FindPlayer(actor) == nullptr; }))
      << "the quitting player stayed in the room";
}

}  // namespace
}  // namespace brimhold::testing
