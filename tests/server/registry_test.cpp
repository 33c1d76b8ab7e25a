// One lobby across three server processes and a registry (a real Redis, or in memory): rooms listed and joined across
// processes, names unique, tickets bound and single-use, dead processes and a lost Redis.

#include "server/registry_fixture.h"
#include "server/registry_redis.h"

namespace brimhold::testing {
namespace {

// Clients of several room servers use one shared lobby, and the tests check that it acts like the
// lobby of a single server, also when a server or Redis dies. News of a room takes time to reach
// the other servers, so tests wait to see it listed, or ask again, before relying on it. Joining a
// room held elsewhere goes through a Redirect, which carries the owner's address and a ticket to
// present there with JoinWithTicket. Honest clients do this by themselves; the ticket test does it
// by hand with raw peers.
TEST(RedisUrl, AcceptsHostPortAndDatabaseOnly) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    std::uint16_t port;
    int db;
  };
  // The refused addresses lack a port or a host, or have a number out of range. 70000 does not fit
  // in 16 bits and would turn into port 4464 if it were just narrowed. A slash needs a database
  // number after it, and 16 is already too high.
  const Case cases[] = {
      {"redis://127.0.0.1:6379", true, "127.0.0.1", 6379, 0},
      {"redis://cache.local:7000/3", true, "cache.local", 7000, 3},
      {"redis://127.0.0.1", false, "", 0, 0},
      {"redis://:6379", false, "", 0, 0},
      {"redis://h:0", false, "", 0, 0},
      {"redis://h:70000", false, "", 0, 0},
      {"redis://h:6379/", false, "", 0, 0},
      {"redis://h:6379/16", false, "", 0, 0},
      {"redis://h:6379/x", false, "", 0, 0},
      {"http://h:6379", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    const auto parsed = server::ParseRedisUrl(c.url);
    // The assertion ends the test on a mismatch, so parsed is not read below while empty.
    ASSERT_EQ(parsed.has_value(), c.ok) << c.url;
    if (!c.ok) continue;
    EXPECT_EQ(parsed->host, c.host);
    EXPECT_EQ(parsed->port, c.port);
    EXPECT_EQ(parsed->db, c.db);
  }
}

// Every case runs on both registries: Redis, and the in-memory one.
class Registry : public RegistryFixture, public ::testing::WithParamInterface<bool> {
protected:
  // memory_ must be set first: the base SetUp reads it to choose between starting Redis and using
  // the in-memory store.
  void SetUp() override {
    memory_ = GetParam();
    RegistryFixture::SetUp();
  }
};
// The parameter is the value of memory_, so false runs on Redis and true in memory, and the test
// names say which.
INSTANTIATE_TEST_SUITE_P(Both, Registry, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Memory" : "Redis"; });

// Not parameterised: memory_ stays false, so there is a Redis process here to stop and start
// again.
class RedisFaults : public RegistryFixture {};

TEST_P(Registry, ARoomOfOneProcessIsListedAndJoinedFromTheOthers) {
  TestClient& host = CreatedOn(0, "host", "arena");
  TestClient& second = ConnectedTo(1, "second");
  TestClient& third = ConnectedTo(2, "third");
  ASSERT_TRUE(StepUntil([&] { return Lists(second, "arena") && Lists(third, "arena"); }));

  second.With([](NetworkService& n) { return n.JoinRoom("arena"); });
  // arena is the only room in the lobby, so a random join can only lead there, by the same move to
  // its owner.
  third.With([](NetworkService& n) { return n.JoinRandomRoom(); });
  ASSERT_TRUE(StepUntil([&] { return second.net->InRoom() && third.net->InRoom(); }));
  // The host's list counts the host itself: 1 and the two who came from other processes.
  ASSERT_TRUE(StepUntil([&] { return host.net->PlayerList().size() == 3; }));
  for (TestClient* c : {&second, &third}) {
    // The move to the owner is the service's own business: one join, no disconnect.
    EXPECT_EQ(Count(*c, "JoinedRoom"), 1);
    EXPECT_EQ(Count(*c, "ConnectedToMaster"), 1);
    EXPECT_FALSE(c->recorder.Saw("Disconnected"));
    EXPECT_EQ(c->net->Room()->Name, "arena");
  }
  // The sender and the two receivers each started on a different process, so an event that reaches
  // both shows they share one room.
  second.With([](NetworkService& n) {
    return n.RaiseEvent(4, 42, RaiseEventOptions{ReceiverGroup::Others, {}, EventCaching::DoNotCache});
  });
  EXPECT_TRUE(StepUntil([&] { return !host.recorder.events.empty() && !third.recorder.events.empty(); }));
}

TEST_P(Registry, AJoinTheOwnerRefusesFailsOnceAsTheGameAskedIt) {
  TestClient& host = ConnectedTo(0, "host");
  // The limit of 2 includes the host, which leaves one seat for two clients.
  RoomOptions pair;
  pair.maxPlayers = 2;
  host.With([&](NetworkService& n) { return n.CreateRoom("pair", pair); });
  ASSERT_TRUE(StepUntil([&] { return host.net->InRoom(); }));
  TestClient& mate = ConnectedTo(1, "mate");
  TestClient& late = ConnectedTo(2, "late");
  ASSERT_TRUE(StepUntil([&] { return Lists(mate, "pair") && Lists(late, "pair"); }));
  // Both are sent to the owner; the room has one seat left.
  mate.With([](NetworkService& n) { return n.JoinRoom("pair"); });
  late.With([](NetworkService& n) { return n.JoinRoom("pair"); });
  // Which of them wins is not fixed, so the wait is for each to have an outcome of either kind.
  ASSERT_TRUE(StepUntil([&] {
    return (mate.net->InRoom() || mate.recorder.Saw("JoinRoomFailed")) &&
           (late.net->InRoom() || late.recorder.Saw("JoinRoomFailed"));
  }));
  // The two bools add up as integers; 1 means that one is in and the other is not.
  EXPECT_EQ(mate.net->InRoom() + late.net->InRoom(), 1);
  TestClient& refused = mate.net->InRoom() ? late : mate;
  EXPECT_EQ(Count(refused, "JoinRoomFailed"), 1);
  EXPECT_EQ(refused.recorder.lastFailure, ErrorCode::GameFull);
  EXPECT_FALSE(refused.recorder.Saw("Disconnected"));
  // The refused client must end up ready to try another room, as after a refusal by its own
  // server.
  EXPECT_EQ(refused.net->State(), ClientState::ConnectedToMasterServer);
}

TEST_P(Registry, FriendsAreFoundOnAnyProcess) {
  CreatedOn(2, "far", "den");
  TestClient& asker = ConnectedTo(0, "asker");
  ASSERT_TRUE(StepUntil(
      [&] {
        // The question is put again at each try, since an answer given before the news of far has
        // spread would stay wrong.
        asker.With([](NetworkService& n) { return n.FindFriends({"far", "nobody"}); });
        Settle(5);
        const auto& friends = asker.net->FriendList();
        // The size is checked first, as the list may still be empty before an answer. Entries come
        // in the order asked: 0 is far and 1 is nobody.
        return friends.size() == 2 && friends[0].IsOnline && friends[0].Room == "den";
      },
      300));
  EXPECT_FALSE(asker.net->FriendList()[1].IsOnline);
}

TEST_P(Registry, ARoomNameIsClaimedOnceAcrossProcesses) {
  CreatedOn(0, "first", "taken");
  TestClient& late = ConnectedTo(1, "late");
  // late does not wait to see the room listed; the claim on the name must hold even before the
  // list has spread.
  late.With([](NetworkService& n) { return n.CreateRoom("taken", {}); });
  ASSERT_TRUE(StepUntil([&] { return late.recorder.Saw("CreateRoomFailed"); }));
  EXPECT_EQ(late.recorder.lastFailure, ErrorCode::GameIdAlreadyExists);

  // Two processes asked for one new name at the same moment: one of them gets it.
  TestClient& a = ConnectedTo(1, "a");
  TestClient& b = ConnectedTo(2, "b");
  a.With([](NetworkService& n) { return n.CreateRoom("race", {}); });
  b.With([](NetworkService& n) { return n.CreateRoom("race", {}); });
  ASSERT_TRUE(StepUntil([&] {
    return (a.net->InRoom() || a.recorder.Saw("CreateRoomFailed")) &&
           (b.net->InRoom() || b.recorder.Saw("CreateRoomFailed"));
  }));
  EXPECT_EQ(a.net->InRoom() + b.net->InRoom(), 1);

  // Another version's lobby has names of its own, whatever its version string holds.
  TestClient& older = ConnectedTo(1, "older", "test:room:x");
  older.With([](NetworkService& n) { return n.CreateRoom("taken", {}); });
  EXPECT_TRUE(StepUntil([&] { return older.net->InRoom(); }));
  // Joined plainly with ":room:", version "test" with room "x:room:y" and version "test:room:x"
  // with room "y" both give "test:room:x:room:y". Both rooms can be made only if the two names are
  // kept apart.
  TestClient& odd = ConnectedTo(2, "odd", "test");
  odd.With([](NetworkService& n) { return n.CreateRoom("x:room:y", {}); });
  TestClient& odder = ConnectedTo(0, "odder", "test:room:x");
  odder.With([](NetworkService& n) { return n.CreateRoom("y", {}); });
  EXPECT_TRUE(StepUntil([&] { return odd.net->InRoom() && odder.net->InRoom(); }));
}

TEST_P(Registry, TicketsWorkOnceForTheirRoomAndUser) {
  CreatedOn(0, "host", "vault");
  CreatedOn(0, "other", "annex");
  RawPeer& asker = RawOn(1, "asker");
  ASSERT_TRUE(StepUntil(
      [&] {
        // Replies from the last try are dropped and the join is sent again, because process 1 may
        // not yet know of the room.
        asker.Forget();
        asker.Send(protocol::JoinRoom{"vault"});
        Settle(3);
        return !asker.All<protocol::Redirect>().empty();
      },
      300));
  // Copied out, because the asker's replies are forgotten further down while refused still uses
  // this ticket.
  const protocol::Redirect redirect = asker.All<protocol::Redirect>()[0];
  EXPECT_EQ(redirect.address, "127.0.0.1:" + std::to_string(Process(0).Port()));
  EXPECT_EQ(redirect.ticket.size(), 32u);

  // Presents the first ticket for a room and tells whether it was turned down: a refusal has come
  // and no JoinedRoom with it. Old replies are dropped first, so that they cannot be taken for the
  // answer.
  auto refused = [&](RawPeer& peer, const std::string& room) {
    peer.Forget();
    peer.Send(protocol::JoinWithTicket{room, redirect.ticket});
    EXPECT_TRUE(StepUntil([&] { return !peer.Refusals(protocol::OpCode::JoinWithTicket).empty(); })) << room;
    return peer.All<protocol::JoinedRoom>().empty();
  };
  // Tickets are presented on process 0, which holds both rooms; the Redirect named its address.
  RawPeer& thief = RawOn(0, "thief");
  EXPECT_TRUE(refused(thief, "vault")) << "another user's ticket";  // and that used it up
  // User and room are both right this time, so the refusal shows that a failed attempt spends the
  // ticket too.
  RawPeer& owner = RawOn(0, "asker");
  EXPECT_TRUE(refused(owner, "vault")) << "a ticket used up by the thief";

  // A fresh ticket: not for another room, and only once.
  asker.Forget();
  asker.Send(protocol::JoinRoom{"vault"});
  ASSERT_TRUE(StepUntil([&] { return !asker.All<protocol::Redirect>().empty(); }));
  const std::string ticket = asker.All<protocol::Redirect>()[0].ticket;
  // The user is right and annex is a real room on this same process, so what is wrong is that the
  // ticket was made out for vault.
  RawPeer& wrongRoom = RawOn(0, "asker");
  wrongRoom.Send(protocol::JoinWithTicket{"annex", ticket});
  EXPECT_TRUE(StepUntil([&] { return !wrongRoom.Refusals(protocol::OpCode::JoinWithTicket).empty(); }));
  // The asker's replies are not forgotten here, so the new Redirect is the second one, at index 1.
  asker.Send(protocol::JoinRoom{"vault"});
  ASSERT_TRUE(StepUntil([&] { return asker.All<protocol::Redirect>().size() == 2; }));
  const std::string good = asker.All<protocol::Redirect>()[1].ticket;
  RawPeer& joiner = RawOn(0, "asker");
  joiner.Send(protocol::JoinWithTicket{"vault", good});
  EXPECT_TRUE(StepUntil([&] { return !joiner.All<protocol::JoinedRoom>().empty(); }));
  // Same user, room and ticket as the join that just worked.
  RawPeer& again = RawOn(0, "asker");
  again.Send(protocol::JoinWithTicket{"vault", good});
  EXPECT_TRUE(StepUntil([&] { return !again.Refusals(protocol::OpCode::JoinWithTicket).empty(); }));
}

TEST_P(Registry, ADeadProcessLeavesEveryListWithinTheExpiry) {
  TestClient& doomed = CreatedOn(2, "doomed", "gone-soon");
  TestClient& watcher = ConnectedTo(0, "watcher");
  TestClient& other = ConnectedTo(1, "other");
  ASSERT_TRUE(StepUntil([&] { return Lists(watcher, "gone-soon") && Lists(other, "gone-soon"); }));
  // Kill() takes the processes after the first; process 0 is held in server_ and has to live on
  // for the watcher.
  Kill(2);
  EXPECT_TRUE(StepUntil([&] { return doomed.recorder.Saw("Disconnected"); }));
  // The expiry is 1500 ms of real time and a step takes at least one, so 5000 steps leave more
  // than three times what is needed.
  EXPECT_TRUE(StepUntil([&] { return !Lists(watcher, "gone-soon") && !Lists(other, "gone-soon"); }, 5000));
}

TEST_F(RedisFaults, RoomsPlayOnWithoutRedisAndTheListComesBackWithIt) {
  TestClient& host = CreatedOn(0, "host", "steady");
  TestClient& guest = ConnectedTo(0, "guest");
  guest.With([](NetworkService& n) { return n.JoinRoom("steady"); });
  ASSERT_TRUE(StepUntil([&] { return guest.net->InRoom(); }));
  CreatedOn(1, "remote", "yonder");
  // The browser's own process holds steady, while yonder comes to it through Redis; the outage
  // must take away only the second.
  TestClient& browser = ConnectedTo(0, "browser");
  ASSERT_TRUE(StepUntil([&] { return Lists(browser, "yonder") && Lists(browser, "steady"); }));

  redis_->Stop();
  // Each lobby answers with its own rooms; the rooms keep playing.
  ASSERT_TRUE(StepUntil([&] { return !Lists(browser, "yonder"); }));
  EXPECT_TRUE(Lists(browser, "steady"));
  host.With([](NetworkService& n) {
    return n.RaiseEvent(4, 7, RaiseEventOptions{ReceiverGroup::Others, {}, EventCaching::DoNotCache});
  });
  EXPECT_TRUE(StepUntil([&] { return !guest.recorder.events.empty(); }));
  // Connecting and creating a room must both work while no registry can be asked about the name.
  TestClient& lateLocal = ConnectedTo(0, "late");
  lateLocal.With([](NetworkService& n) { return n.CreateRoom("offline-made", {}); });
  EXPECT_TRUE(StepUntil([&] { return lateLocal.net->InRoom(); }));

  // The restarted Redis has the same port but none of the old data, so yonder can be listed again
  // only once process 1 has announced it anew.
  redis_->Start();
  ASSERT_TRUE(redis_->Ready());
  EXPECT_TRUE(StepUntil([&] { return Lists(browser, "yonder"); }, 5000));
}

}  // namespace
}  // namespace brimhold::testing
