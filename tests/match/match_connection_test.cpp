/*
 * Checks what a match client does when its connection goes: rejoin the room, ask the player, or
 * return to the main menu. Clients and a room server run in one process and move on only as the
 * test runs frames, so results that need messages are awaited with FramesUntil. Code that uses
 * GameManager, SceneManager, UtilityUI or the event bus runs inside With, so that it acts on that
 * client's own instance.
 */
#include <gtest/gtest.h>

#include "match/event_handler.h"
#include "match/property_keys.h"
#include "match_fixture.h"
#include "platform/log/log.h"
#include "util/utility_ui.h"
#include "voting/kick_voter.h"

namespace brimhold::testing {
namespace {

class MatchConnection : public MatchFixture {
protected:
  // The client's connection goes quietly; then its match manager hears it went for that cause.
  void LoseConnection(TestClient& c, DisconnectCause cause) {
    // The manager is switched off so that it does not react to the real disconnect, whose cause
    // would be the client's own call and not the one under test.
    c.With([](NetworkService& n) {
      GameManager::Instance()->SetEnabled(false);
      n.Disconnect();
      return 0;
    });
    // The manager may be switched on again only once the real event has passed, or it would hear
    // of two disconnects. A failed ASSERT leaves just this helper, and the test carries on.
    ASSERT_TRUE(FramesUntil([&] { return c.recorder.Saw("Disconnected"); }));
    c.With([cause](NetworkService&) {
      GameManager& manager = *GameManager::Instance();
      manager.SetEnabled(true);
      manager.OnDisconnected(cause);
      return 0;
    });
  }
  bool InMainMenu(TestClient& c) {
    return c.With([](NetworkService&) { return SceneManager::Current().IsLoaded("MainMenu"); });
  }
};

// Answers the oldest notification window of the client.
bool Answer(TestClient& c, bool confirm) {
  return c.With([&](NetworkService&) { return UtilityUI::Answer(confirm); });
}
// Gives an empty text when no window is pending, which the tests use to check that the player was
// not asked anything.
std::string OldestWindow(TestClient& c) {
  return c.With(
      [](NetworkService&) { return UtilityUI::Pending().empty() ? "" : UtilityUI::Pending().front().message; });
}

TEST_F(MatchConnection, AClientSideTimeoutRejoinsTheSameRoom) {
  TestClient& a = Host("a", "Capital");
  TestClient& b = Guest("b", "Capital");
  // Read before the loss, to show later that the client got its old place back and did not join as
  // a new player.
  const std::int32_t actor = b.net->LocalActorNumber();
  LoseConnection(b, DisconnectCause::ClientTimeout);  // leaves for the main menu at once
  EXPECT_FALSE(b.net->IsMessageQueueRunning());
  ASSERT_TRUE(FramesUntil([&] { return InMatch(b, "Capital"); }));
  Frames(2);  // the new scene lets the room's messages through when it starts
  EXPECT_EQ(b.net->LocalActorNumber(), actor);
  EXPECT_EQ(b.net->Room()->Name, kRoom);
  EXPECT_TRUE(b.net->IsMessageQueueRunning());
  // The host learns of the return by message, so its view of the player may need some more frames
  // to turn active.
  EXPECT_TRUE(FramesUntil([&] { return !a.net->FindPlayer(actor)->IsInactive; }));
}

TEST_F(MatchConnection, AnyOtherCauseReturnsToTheMainMenu) {
  Host("a", "Capital");
  TestClient& b = Guest("b", "Capital");
  // Here the manager stays on and hears the cause that the network service itself reports.
  b.With([](NetworkService& n) {
    n.Disconnect();
    return 0;
  });
  ASSERT_TRUE(FramesUntil(
      [&] { return b.With([](NetworkService&) { return SceneManager::Current().IsLoaded("MainMenu"); }); }));
  EXPECT_FALSE(b.net->InRoom());
  EXPECT_FALSE(b.recorder.Saw("JoinedRoom") && b.net->InRoom());
}

TEST_F(MatchConnection, OnlyAClientSideTimeoutTriesToRejoin) {
  Host("a", "Capital");
  for (DisconnectCause cause :
       {DisconnectCause::ServerTimeout, DisconnectCause::DisconnectByServerLogic, DisconnectCause::ServerShutdown}) {
    SCOPED_TRACE(ToString(cause));
    // A new client for each cause, named after it, so the names in the room stay distinct.
    TestClient& b = Guest(ToString(cause), "Capital");
    LoseConnection(b, cause);
    // Checked before any further frame: a reconnect started by the manager would already show in
    // the state.
    EXPECT_EQ(b.net->State(), ClientState::Disconnected) << "a reconnect was started";
    EXPECT_FALSE(b.net->IsMessageQueueRunning());
    EXPECT_EQ(OldestWindow(b), "");
    EXPECT_TRUE(FramesUntil([&] { return InMainMenu(b); }));
  }
}

TEST_F(MatchConnection, AFailedConnectIsLoggedAndGoesStraightToTheMainMenu) {
  Host("a", "Capital");
  TestClient& b = Guest("b", "Capital");
  // Must be in place before the connection is lost, because the error is logged while the manager
  // handles the cause.
  std::unique_ptr<LogCapture> log = b.With([](NetworkService&) { return std::make_unique<LogCapture>(); });
  LoseConnection(b, DisconnectCause::ExceptionOnConnect);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Connecting failed: ExceptionOnConnect"));
  EXPECT_EQ(b.net->State(), ClientState::Disconnected);
  EXPECT_EQ(OldestWindow(b), "");
  EXPECT_TRUE(FramesUntil([&] { return InMainMenu(b); }));
}

TEST_F(MatchConnection, TheMasterClosesTheConnectionOfAKickedPlayerWhoComesBack) {
  TestClient& a = Host("a", "Capital");
  TestClient& friendly = Guest("friendly", "Capital");
  // Puts the name straight into the host's list, so no vote has to be played out.
  a.With([](NetworkService&) { return KickVoter::Instance()->kickedPlayers.insert("evil").second; });
  // Made with Player, not Guest, because Guest expects the client to arrive in the match, and this
  // one is to be turned away.
  TestClient& evil = Player("evil");
  evil.With([](NetworkService& n) { return n.JoinRoom(kRoom); });
  ASSERT_TRUE(FramesUntil([&] { return evil.recorder.Saw("Disconnected"); }));
  EXPECT_EQ(evil.recorder.lastCause, DisconnectCause::DisconnectByServerLogic);
  // The host closes one player's connection and leaves the other guest in the room.
  EXPECT_TRUE(friendly.net->InRoom());
}

TEST_F(MatchConnection, APlayerLeavingIsAnnouncedOnTheBus) {
  TestClient& a = Host("a", "Capital");
  TestClient& b = Guest("b", "Capital");
  std::vector<int> gone;
  // The listener is added in the host's context, as the bus of the leaving client is a separate
  // one.
  const Registration listening = a.With([&](NetworkService&) {
    return EventHandler::OnPlayerDisconnect().Add([&](const RoomMember& m) { gone.push_back(m.ActorNumber); });
  });
  const int actor = b.net->LocalActorNumber();
  b.With([](NetworkService& n) { return n.LeaveRoom(); });
  ASSERT_TRUE(FramesUntil([&] { return !gone.empty(); }));
  EXPECT_EQ(gone, std::vector<int>{actor});
  EXPECT_TRUE(FramesUntil(
      [&] { return b.With([](NetworkService&) { return SceneManager::Current().IsLoaded("MainMenu"); }); }));
}

TEST_F(MatchConnection, ARefusedRejoinAsksAgainUntilThePlayerGivesUp) {
  // A client that was never in a room has nothing to rejoin: the service refuses each time.
  TestClient& a = Player("a");
  // Loading a match map provides the GameManager used below; the two frames let the scene finish
  // loading.
  a.With([](NetworkService&) { return SceneManager::Current().LoadScene("Overpass"); });
  Frames(2);
  a.With([](NetworkService&) {
    GameManager::Instance()->OnDisconnected(DisconnectCause::ClientTimeout);
    return 0;
  });
  // The refusal comes within the call, so the window is there without running a frame.
  EXPECT_EQ(OldestWindow(a), "err_reconnect");
  ASSERT_TRUE(Answer(a, true));  // refused again: asked again
  EXPECT_EQ(OldestWindow(a), "err_reconnect");
  // Declining the retry does not leave at once: a second window asks for confirmation, and
  // accepting that one starts the way to the main menu.
  ASSERT_TRUE(Answer(a, false));
  EXPECT_EQ(OldestWindow(a), "warn_load");
  ASSERT_TRUE(Answer(a, true));
  EXPECT_FALSE(a.net->IsMessageQueueRunning());
  Frames(2);
  EXPECT_TRUE(a.With([](NetworkService&) { return SceneManager::Current().IsLoaded("MainMenu"); }));
}

}  // namespace
}  // namespace brimhold::testing
