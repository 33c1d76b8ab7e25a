/*
 * Checks how rooms are created, listed, found and refused, with clients that talk to the
 * in-process server. A request made through With returns before its outcome is known; the outcome
 * appears in later steps as client state or as a recorded callback, so the tests send, step until
 * a condition holds, then compare. Rooms made earlier in a test stay open because their clients
 * stay connected, and later checks rely on them.
 */
#include "net_test_support.h"

#include <algorithm>

namespace brimhold::testing {
namespace {

class NetMatchmaking : public NetFixture {};

// LevelName is named in lobbyKeys and phase is not, so a lobby listing should carry the first
// alone while a member of the room sees both.
RoomOptions Options(std::uint8_t maxPlayers, bool visible = true) {
  RoomOptions o;
  o.maxPlayers = maxPlayers;
  o.isVisible = visible;
  o.lobbyKeys = {"LevelName"};
  o.properties.Set("LevelName", "Urban");
  o.properties.Set("phase", std::uint8_t{0});
  return o;
}

TEST_F(NetMatchmaking, CreateListJoinByNameAndRandom) {
  TestClient& watcher = Connected("watcher");
  TestClient& a = InNewRoom("a", "alpha", Options(4));
  EXPECT_TRUE(a.recorder.Saw("CreatedRoom"));
  EXPECT_TRUE(a.net->IsMasterClient());
  EXPECT_EQ(a.net->LocalActorNumber(), 1);

  // The lobby member sees the room, with only the lobby-visible keys.
  ASSERT_TRUE(StepUntil([&] { return watcher.net->RoomList().size() == 1; }));
  const RoomListing& listed = watcher.net->RoomList()[0];
  EXPECT_EQ(listed.Name, "alpha");
  EXPECT_EQ(listed.PlayerCount, 1);
  EXPECT_EQ(listed.MaxPlayers, 4);
  ASSERT_NE(listed.CustomProperties.Find("LevelName"), nullptr);
  EXPECT_EQ(listed.CustomProperties.Find("phase"), nullptr);

  TestClient& b = InRoom("b", "alpha");
  EXPECT_EQ(b.net->LocalActorNumber(), 2);
  EXPECT_FALSE(b.net->IsMasterClient());
  EXPECT_EQ(b.net->PlayerList().size(), 2u);
  EXPECT_TRUE(StepUntil([&] { return a.recorder.Saw("PlayerEntered:2"); }));
  // The update is pushed to the lobby member.
  EXPECT_TRUE(StepUntil([&] { return watcher.net->RoomList()[0].PlayerCount == 2; }));

  TestClient& c = Connected("c");
  // alpha is the one room on the server and has two of four seats taken, so a random join has a
  // single possible result.
  c.With([](NetworkService& n) { return n.JoinRandomRoom(); });
  ASSERT_TRUE(StepUntil([&] { return c.net->InRoom(); }));
  EXPECT_EQ(c.net->Room()->Name, "alpha");
  ASSERT_NE(c.net->Room()->CustomProperties.Find("phase"), nullptr);
}

TEST_F(NetMatchmaking, RefusalsHaveClearCodes) {
  // Two seats, both filled by the next line. This one room then serves as the full room, as the
  // taken name and as the reason why a random join finds nothing.
  InNewRoom("a", "duo", Options(2));
  InRoom("b", "duo");
  TestClient& c = Connected("c");

  struct Case {
    const char* what;
    std::function<bool(NetworkService&)> request;
    const char* callback;
    ErrorCode code;
  };
  const std::vector<Case> cases = {
      {"full room", [](NetworkService& n) { return n.JoinRoom("duo"); }, "JoinRoomFailed", ErrorCode::GameFull},
      {"missing room", [](NetworkService& n) { return n.JoinRoom("nowhere"); }, "JoinRoomFailed",
       ErrorCode::GameDoesNotExist},
      {"taken name", [](NetworkService& n) { return n.CreateRoom("duo", Options(4)); }, "CreateRoomFailed",
       ErrorCode::GameIdAlreadyExists},
      {"no open room", [](NetworkService& n) { return n.JoinRandomRoom(); }, "JoinRandomFailed",
       ErrorCode::NoRandomMatchFound},
  };
  for (const Case& k : cases) {
    // Two cases wait for JoinRoomFailed, so an entry left from the first would end the second's
    // wait at once. lastFailure needs no reset, because the recorder sets it in the same callback
    // that logs the name.
    c.recorder.log.clear();
    ASSERT_TRUE(c.With(k.request)) << k.what;
    ASSERT_TRUE(StepUntil([&] { return c.recorder.Saw(k.callback); })) << k.what;
    EXPECT_EQ(c.recorder.lastFailure, k.code) << k.what;
    // The same client sends the next case's request, so a refusal must leave it outside a room and
    // still ready.
    EXPECT_FALSE(c.net->InRoom()) << k.what;
    EXPECT_TRUE(c.net->IsConnectedAndReady()) << k.what;
  }
}

TEST_F(NetMatchmaking, HiddenAndClosedRooms) {
  TestClient& watcher = Connected("watcher");
  InNewRoom("host", "secret", Options(8, false));
  RoomOptions closed = Options(8);
  closed.isOpen = false;
  InNewRoom("host2", "closed", closed);
  InNewRoom("host3", "open", Options(8));

  // Three rooms exist and two are listed: a closed room stays in the lobby's list, a hidden one
  // does not.
  ASSERT_TRUE(StepUntil([&] { return watcher.net->RoomList().size() == 2; }));
  for (const RoomListing& r : watcher.net->RoomList()) EXPECT_NE(r.Name, "secret");

  // Random matchmaking never picks the hidden or the closed room; a name still finds the
  // hidden one, never the closed one.
  for (int i = 0; i < 3; ++i) {
    // Each joiner stays in the room, which ends with host3 and three others in eight seats, so a
    // full room cannot be what steers a later round.
    TestClient& r = Connected("random" + std::to_string(i));
    r.With([](NetworkService& n) { return n.JoinRandomRoom(); });
    ASSERT_TRUE(StepUntil([&] { return r.net->InRoom(); }));
    EXPECT_EQ(r.net->Room()->Name, "open");
  }
  // InRoom itself expects the join to succeed, so this call is the check that a hidden room can be
  // entered by name.
  InRoom("friend", "secret");
  TestClient& late = Connected("late");
  late.With([](NetworkService& n) { return n.JoinRoom("closed"); });
  ASSERT_TRUE(StepUntil([&] { return late.recorder.Saw("JoinRoomFailed"); }));
  EXPECT_EQ(late.recorder.lastFailure, ErrorCode::GameClosed);
}

TEST_F(NetMatchmaking, VersionsNeverMeetAndEmptyNamesAreGenerated) {
  TestClient& old = Connected("old", "1.0");
  TestClient& fresh = Connected("new", "2.0");
  old.With([](NetworkService& n) { return n.CreateRoom("", Options(4)); });
  ASSERT_TRUE(StepUntil([&] { return old.net->InRoom(); }));
  const std::string name = old.net->Room()->Name;
  EXPECT_FALSE(name.empty());

  // The list is empty from the start, so waiting for that would prove nothing. Sixty steps of 0.02
  // s give a wrong listing 1.2 simulated seconds to turn up.
  Settle();
  EXPECT_TRUE(fresh.net->RoomList().empty());
  fresh.With([&](NetworkService& n) { return n.JoinRoom(name); });
  ASSERT_TRUE(StepUntil([&] { return fresh.recorder.Saw("JoinRoomFailed"); }));
  // The room does exist for version 1.0; a client of 2.0 is told that it does not, even with the
  // exact name.
  EXPECT_EQ(fresh.recorder.lastFailure, ErrorCode::GameDoesNotExist);
}

TEST_F(NetMatchmaking, FriendsAreFoundByUserId) {
  InNewRoom("alice", "club", Options(4));
  Connected("bob");
  TestClient& me = Connected("me");
  me.With([](NetworkService& n) { return n.FindFriends({"alice", "bob", "carol"}); });
  ASSERT_TRUE(StepUntil([&] { return me.net->FriendList().size() == 3; }));
  // The answer keeps the order of the request, so the index tells who is meant: alice is in a
  // room, bob is connected but in none, and carol, who never connected, still has an entry.
  const auto& f = me.net->FriendList();
  EXPECT_TRUE(f[0].IsOnline);
  EXPECT_EQ(f[0].Room, "club");
  EXPECT_TRUE(f[1].IsOnline);
  EXPECT_FALSE(f[1].IsInRoom());
  EXPECT_FALSE(f[2].IsOnline);
}

TEST_F(NetMatchmaking, PlayersWhoJoinOrCreateAtOnceShareOneRoom) {
  std::vector<TestClient*> players;
  for (int i = 0; i < 6; ++i) players.push_back(&Connected("p" + std::to_string(i)));
  // Every request leaves before any answer comes back: the server alone decides.
  for (std::size_t i = 0; i < players.size(); ++i)
    players[i]->With(
        [&](NetworkService& n) { return n.JoinOrCreateRoom({}, "room-of-p" + std::to_string(i), Options(8)); });
  ASSERT_TRUE(StepUntil(
      [&] { return std::all_of(players.begin(), players.end(), [](TestClient* c) { return c->net->InRoom(); }); }));
  // The six players offered six different names, so equal names here mean that five of the offers
  // were dropped.
  for (TestClient* c : players) EXPECT_EQ(c->net->Room()->Name, players[0]->net->Room()->Name);
  // Being in the room does not mean having heard of every other member, so the first player's list
  // gets its own wait.
  ASSERT_TRUE(StepUntil([&] { return players[0]->net->PlayerList().size() == 6; }));
  int created = 0;
  for (TestClient* c : players) created += c->recorder.Saw("CreatedRoom") ? 1 : 0;
  // One CreatedRoom among six requests shows that the other five were turned into joins.
  EXPECT_EQ(created, 1);

  // A room with space takes a later player too; its own room name is not used.
  TestClient& late = Connected("late");
  // Six of eight seats are taken, so this player becomes the seventh and no second room is needed.
  late.With([&](NetworkService& n) { return n.JoinOrCreateRoom({}, "own", Options(8)); });
  ASSERT_TRUE(StepUntil([&] { return late.net->InRoom(); }));
  EXPECT_EQ(late.net->Room()->Name, players[0]->net->Room()->Name);
  EXPECT_FALSE(late.recorder.Saw("CreatedRoom"));
}

TEST_F(NetMatchmaking, ClientStateReadsAsText) {
  TestClient& c = AddClient("c");
  EXPECT_STREQ(ToString(c.net->State()), "PeerCreated");
  c.With([&](NetworkService& n) { return n.ConnectUsingSettings(Settings()); });
  // No step has run since the request, so the state has to change inside ConnectUsingSettings
  // itself.
  EXPECT_STREQ(ToString(c.net->State()), "ConnectingToMasterServer");
  ASSERT_TRUE(StepUntil([&] { return c.net->InLobby(); }));
  EXPECT_STREQ(ToString(c.net->State()), "JoinedLobby");
  EXPECT_EQ(c.net->CloudRegion(), "eu");
  c.With([](NetworkService& n) {
    n.Disconnect();
    return 0;
  });
  ASSERT_TRUE(StepUntil([&] { return c.recorder.Saw("Disconnected"); }));
  // The cause tells a disconnect the client asked for from a lost connection.
  EXPECT_EQ(c.recorder.lastCause, DisconnectCause::DisconnectByClientLogic);
  EXPECT_STREQ(ToString(c.net->State()), "Disconnected");
}

}  // namespace
}  // namespace brimhold::testing
