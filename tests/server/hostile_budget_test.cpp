// Every resource has a byte budget; nothing reliable is dropped in silence; a peer that
// does not read is cut off; expensive lobby requests are rate-limited.

#include "server/hostile_fixture.h"

namespace brimhold::testing {
namespace {

using protocol::ErrorCode;
using protocol::OpCode;

// The tests follow one pattern: a hostile peer goes over a limit, the refusals are counted, and
// ExpectTalking then shows that the ordinary clients still reach each other.
class HostileBudget : public HostileFixture {};

TEST_F(HostileBudget, BigPlayerPropertiesAreRefusedAndLaterJoinersAreStillWelcomed) {
  TestClient& a = InNewRoom("a", "props");
  RawPeer& evil = HostileIn("props", "evil");
  // The actor number is taken from the peer's own join reply, so it writes to itself and is
  // refused for size, not for lack of rights.
  const std::int32_t actor = evil.All<protocol::JoinedRoom>()[0].actor;
  for (int i = 0; i < 3; ++i) {
    PropertyTable big;
    // Each value has 32768 characters under a new key, so no write replaces another and each one
    // has to be refused by itself.
    big.Set("blob" + std::to_string(i), std::string(32 * 1024, 'x'));
    evil.Send(protocol::SetProperties{actor, big});
  }
  const auto refused = RefusalsOf(evil, OpCode::SetProperties, 3);
  ASSERT_EQ(refused.size(), 3u);
  for (const auto& r : refused) {
    EXPECT_EQ(r.code, ErrorCode::LimitReached);
    EXPECT_EQ(r.message, "a property value is over its byte budget");
  }
  TestClient& b = InRoom("b", "props");
  EXPECT_TRUE(b.net->InRoom());
  ExpectTalking(a, b);
}

TEST_F(HostileBudget, BigLobbyValuesAreRefusedAndTheRoomListKeepsComing) {
  RoomOptions options;
  options.lobbyKeys = {"map"};
  TestClient& a = InNewRoom("a", "listed", options);
  RawPeer& evil = Hostile("evil");
  RoomOptions heavy;
  heavy.lobbyKeys = {"note"};
  // Refused while the room is being created, so no room of this name may appear in the list.
  heavy.properties.Set("note", std::string(30 * 1024, 'n'));
  evil.Send(protocol::CreateRoom{"heavy", heavy});
  ASSERT_EQ(RefusalsOf(evil, OpCode::CreateRoom).size(), 1u);
  EXPECT_EQ(evil.Refusals(OpCode::CreateRoom)[0].message, "a property value is over its byte budget");
  // Within the value budget but over the lobby's: refused too, and the master's own write as well.
  PropertyTable map;
  // The key was named in lobbyKeys, so this value would be sent to everybody in the lobby and
  // falls under the tighter budget.
  map.Set("map", std::string(1024, 'm'));
  a.With([&](NetworkService& n) { return n.SetRoomProperties(map); });
  ASSERT_TRUE(Until([&] { return a.recorder.Saw("OperationFailed"); }));
  EXPECT_EQ(a.recorder.lastFailure, ErrorCode::LimitReached);

  TestClient& watcher = Connected("watcher");
  // Exactly one room: the heavy one was never made, and the refused write did not take the other
  // off the list.
  ASSERT_TRUE(Until([&] { return watcher.net->RoomList().size() == 1; }));
  TestClient& b = InRoom("b", "listed");
  ExpectTalking(a, b);
}

TEST_F(HostileBudget, TheRoomCacheStaysWithinItsBytes) {
  server::ServerConfig config = TestConfig();
  config.maxRelayBytesPerSecond = 64 * 1024 * 1024;  // only the cache's budget in play
  // The running server is stopped before its replacement starts with the changed limits, and this
  // happens before any client connects.
  server_.reset();
  StartServer(config);
  TestClient& a = InNewRoom("a", "cache");
  TestClient& b = InRoom("b", "cache");
  RawPeer& evil = HostileIn("cache", "evil");
  const std::size_t before = HeapBytes();
  const Value blob(ValueArray{std::string(30 * 1024, 'c'), std::string(30 * 1024, 'd')});  // 60 KB
  for (int i = 0; i < 40; ++i)
    evil.Send(protocol::RaiseEvent{9, blob, protocol::ReceiverGroup::Others, {}, protocol::CacheOp::AddToRoomCache});
  // Four events make 240 KB and a fifth would make 300, over the 256 KB, so about 36 of the 40 are
  // refused. Waiting for 30 leaves some room.
  const auto refused = RefusalsOf(evil, OpCode::RaiseEvent, 30);
  ASSERT_GE(refused.size(), 30u);
  EXPECT_EQ(refused[0].code, ErrorCode::LimitReached);
  EXPECT_EQ(refused[0].message, "this player's cached data is over its byte budget");
  ExpectTalking(a, b);
  // 40 events of 60 KB kept would take 4.8 MB (bytes and payload); the cache holds 256 KB of them.
  EXPECT_LT(HeapBytes(), before + 4u * 1024 * 1024);
  TestClient& c = InRoom("c", "cache");
  ASSERT_TRUE(Until([&] { return !c.recorder.events.empty(); }));
  // Gives further cached events time to arrive, so that the count below is not taken too early.
  Pause();
  // The late joiner is sent what the cache kept, so this counts the stored events from outside.
  EXPECT_LE(c.recorder.events.size(), 4u);
}

TEST_F(HostileBudget, APeerThatDoesNotReadIsCutOff) {
  server::ServerConfig config = TestConfig();
  // The 20 events of 30 KB sent below come to 600 KB, more than twice this bound.
  config.maxSendQueueBytes = 256 * 1024;
  config.maxRelayBytesPerSecond = 64 * 1024 * 1024;  // only the send queue's bound in play
  server_.reset();
  StartServer(config);
  TestClient& a = InNewRoom("a", "frozen");
  TestClient& b = InRoom("b", "frozen");
  HostileIn("frozen", "frozen");
  // Taken out of the list but kept alive: destroying it could end the connection from its own
  // side, and the server is meant to be the one that gives up.
  std::unique_ptr<RawPeer> frozen = std::move(raw_.back());
  raw_.pop_back();  // from now on nobody pumps it: it reads nothing
  const std::string blob(30 * 1024, 'f');
  // Sent to the frozen peer only, so that what piles up is its own.
  for (int i = 0; i < 20; ++i)
    a.With([&](NetworkService& n) {
      // The frozen peer was the third to join and so is actor 3.
      return n.RaiseEvent(6, blob, RaiseEventOptions{ReceiverGroup::Others, {3}, EventCaching::DoNotCache});
    });
  // The other player learns of the cut as an ordinary departure.
  ASSERT_TRUE(Until([&] { return b.recorder.Saw("PlayerLeft:3"); }));
  ExpectTalking(a, b);
}

TEST_F(HostileBudget, APeerCannotFloodTheOthersConnections) {
  TestClient& a = InNewRoom("a", "flood");
  TestClient& b = InRoom("b", "flood");
  RawPeer& evil = HostileIn("flood", "evil");
  // Two strings of 30 KB make 60 KB an event, so the 60 events come to about 3.6 MB. They are not
  // cached, which leaves the relay rate as the limit that is met.
  const Value blob(ValueArray{std::string(30 * 1024, 'x'), std::string(30 * 1024, 'y')});
  for (int i = 0; i < 60; ++i)
    evil.Send(protocol::RaiseEvent{9, blob, protocol::ReceiverGroup::Others, {}, protocol::CacheOp::None});
  const auto refused = RefusalsOf(evil, OpCode::RaiseEvent, 40);
  ASSERT_GE(refused.size(), 40u);
  EXPECT_EQ(refused[0].code, ErrorCode::LimitReached);
  EXPECT_EQ(refused[0].message, "too much data for the room; slow down");
  ExpectTalking(a, b);
  // The refused events must not have been relayed all the same: fewer than 20 of the 60 may reach
  // this player.
  EXPECT_LT(b.recorder.events.size(), 20u);
}

TEST_F(HostileBudget, ExpensiveLobbyRequestsAreRateLimited) {
  TestClient& a = InNewRoom("a", "busy");
  TestClient& b = InRoom("b", "busy");
  RawPeer& evil = Hostile("evil");
  PropertyTable expected;
  expected.Set("nothing", std::int32_t{1});
  for (int i = 0; i < 60; ++i) evil.Send(protocol::JoinRandomRoom{expected});
  // No room has the property asked for, so each request ends in a refusal, whether for want of a
  // match or for the rate. None may go unanswered.
  ASSERT_TRUE(Until([&] { return evil.Refusals(OpCode::JoinRandomRoom).size() == 60; }));
  std::size_t limited = 0;
  // The comparison adds 1 or 0, which counts the refusals due to the rate.
  for (const auto& r : evil.Refusals(OpCode::JoinRandomRoom)) limited += r.code == ErrorCode::LimitReached;
  EXPECT_GE(limited, 30u);
  // Too many requests are refused, but they do not cost the peer its connection.
  EXPECT_FALSE(evil.Disconnected());
  // A list this long is answered with a refusal and not dropped in silence.
  std::vector<std::string> many(257, "someone");
  evil.Send(protocol::FindFriends{many});
  ASSERT_TRUE(Until([&] { return !evil.Refusals(OpCode::FindFriends).empty(); }));
  ExpectTalking(a, b);
}

}  // namespace
}  // namespace brimhold::testing
