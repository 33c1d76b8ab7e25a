// Slots, rooms and rejoin tokens cannot be squatted, stolen or guessed.

#include "server/hostile_fixture.h"

namespace brimhold::testing {
namespace {

using protocol::ErrorCode;
using protocol::OpCode;

// Peers driven by hand try to hold, steal or guess places in rooms, and the tests check both the
// answers they get and that honest clients are still served. Raw messages go out back to back on
// the reliable channel, so they arrive in the order sent, and the replies pile up in the peer to
// be counted afterwards. The last test has no raw peer: an honest client drops out and rejoins,
// which must not leave its old object behind.
class HostileSlots : public HostileFixture {
protected:
  static RoomOptions Sized(std::uint8_t players, std::int32_t ttlMs) {
    RoomOptions options;
    options.maxPlayers = players;
    options.playerTtlMs = ttlMs;
    return options;
  }
};

TEST_F(HostileSlots, JoiningAndLeavingWithTheSlotKeptHoldsOneSlot) {
  TestClient& a = InNewRoom("a", "squat", Sized(20, 60000));
  RawPeer& evil = Hostile("evil");
  // With the host, nineteen kept slots would fill all 20 places if each join held one of its own,
  // and b could not get in below.
  for (int i = 0; i < 19; ++i) {
    evil.Send(protocol::JoinRoom{"squat"});
    evil.Send(protocol::LeaveRoom{true});
  }
  ASSERT_TRUE(Until([&] { return evil.All<protocol::LeftRoom>().size() == 19; }));
  // The slots of the first joins went with each rejoin by the same user: one is left.
  ASSERT_TRUE(Until([&] { return a.net->PlayerList().size() == 2; }));
  // The wait above ends at the first moment the count is 2; these further steps show that it stays
  // there.
  Pause();
  EXPECT_EQ(a.net->PlayerList().size(), 2u);
  TestClient& b = InRoom("b", "squat");
  EXPECT_TRUE(b.net->InRoom());
  ExpectTalking(a, b);
}

TEST_F(HostileSlots, RoomsPerConnectionAreCapped) {
  RawPeer& evil = Hostile("evil");
  int created = 0;
  // Leaving with the slot kept, under a 60 second time to live, keeps each room alive, so the
  // rooms made earlier still count towards the cap.
  for (int i = 0; i < 12; ++i) {
    evil.Send(protocol::CreateRoom{"r" + std::to_string(i), Sized(2, 60000)});
    evil.Send(protocol::LeaveRoom{true});
  }
  // A request ends in a LeftRoom or a refusal: 4 rooms made and left plus 8 refused give the 12
  // waited for.
  ASSERT_TRUE(
      Until([&] { return evil.All<protocol::LeftRoom>().size() + evil.Refusals(OpCode::CreateRoom).size() >= 12; }));
  created = static_cast<int>(evil.All<protocol::JoinedRoom>().size());
  EXPECT_EQ(created, 4);  // the default rooms per peer
  for (const auto& refusal : evil.Refusals(OpCode::CreateRoom)) {
    EXPECT_EQ(refusal.code, ErrorCode::LimitReached);
    EXPECT_EQ(refusal.message, "too many rooms created from this connection or address");
  }
  TestClient& a = InNewRoom("a", "honest");  // another peer still creates rooms
  EXPECT_TRUE(a.net->InRoom());
}

TEST_F(HostileSlots, ARoomWithNoActiveMemberGoesWithTheRejoinWindow) {
  server::ServerConfig config = TestConfig();
  config.maxPlayerTtlMs = 200;
  // The first server goes before one with the shorter cap takes its place. Peers are made only
  // afterwards, as Raw() reads the port from server_.
  server_.reset();
  StartServer(config);
  RawPeer& evil = Hostile("evil");
  evil.Send(protocol::CreateRoom{"kept", Sized(4, 60000)});  // capped to 200 ms
  evil.Send(protocol::LeaveRoom{true});
  // An empty list would also hold before the lobby has sent anything, so the wait below asks for
  // at least one update too.
  TestClient& a = Connected("a");
  // The room goes once the slot's time to live has run out, and the lobby hears of it.
  ASSERT_TRUE(Until([&] { return a.recorder.roomListUpdates > 0 && a.net->RoomList().empty(); }));
  // Joining by name shows that the room itself is gone, and not just its entry in the list.
  a.With([](NetworkService& n) { return n.JoinRoom("kept"); });
  ASSERT_TRUE(Until([&] { return a.recorder.Saw("JoinRoomFailed"); }));
  EXPECT_EQ(a.recorder.lastFailure, ErrorCode::GameDoesNotExist);
}

TEST_F(HostileSlots, AStolenTokenDoesNotTakeOverAndTokensChangeAtEveryRejoin) {
  TestClient& a = InNewRoom("a", "tokens", Sized(4, 60000));
  // The victim is a raw peer as well, so that the test can read the token out of its JoinedRoom
  // message.
  RawPeer& victim = HostileIn("tokens", "victim", "user-v");
  const std::string token = victim.All<protocol::JoinedRoom>()[0].rejoinToken;

  // The thief has the right room and a live token; only its user id differs from the owner's.
  RawPeer& thief = Hostile("thief", "user-t");
  thief.Send(protocol::RejoinRoom{"tokens", token});
  ASSERT_EQ(RefusalsOf(thief, OpCode::RejoinRoom).size(), 1u);
  EXPECT_EQ(thief.Refusals(OpCode::RejoinRoom)[0].code, ErrorCode::RejoinRefused);
  // A takeover might show only some steps after the refusal, so the victim's connection is checked
  // after a pause.
  Pause();
  EXPECT_FALSE(victim.Disconnected());

  // The owner coming back gets a new token; the old one is dead.
  victim.Vanish();
  RawPeer& back = Hostile("victim", "user-v");
  back.Send(protocol::RejoinRoom{"tokens", token});
  ASSERT_TRUE(Until([&] { return !back.All<protocol::JoinedRoom>().empty(); }));
  const auto rejoined = back.All<protocol::JoinedRoom>()[0];
  // The host is actor 1 and the victim was actor 2, so a 2 here means the old slot came back and
  // no new one was given.
  EXPECT_EQ(rejoined.actor, 2);
  EXPECT_NE(rejoined.rejoinToken, token);
  RawPeer& again = Hostile("victim", "user-v");
  again.Send(protocol::RejoinRoom{"tokens", token});
  EXPECT_EQ(RefusalsOf(again, OpCode::RejoinRoom).size(), 1u);
  TestClient& b = InRoom("b", "tokens");
  ExpectTalking(a, b);
}

TEST_F(HostileSlots, GuessingTokensIsCutOff) {
  InNewRoom("a", "guess", Sized(4, 60000));
  RawPeer& guesser = Hostile("guesser");
  // The ten guesses are sent without waiting for answers. The connection must end before all are
  // answered: at most 5 refusals may come back.
  for (int i = 0; i < 10; ++i) guesser.Send(protocol::RejoinRoom{"guess", "guess-" + std::to_string(i)});
  ASSERT_TRUE(Until([&] { return guesser.Disconnected(); }));
  EXPECT_EQ(guesser.Cause(), protocol::DisconnectCause::InvalidData);
  EXPECT_LE(guesser.Refusals(OpCode::RejoinRoom).size(), 5u);
}

TEST_F(HostileSlots, AClientBackAfterItsOwnTimeOutDestroysItsOldObjects) {
  TestClient& a = InNewRoom("a", "ghost", Sized(4, 60000));
  TestClient& b = InRoom("b", "ghost");
  NetView* old = b.With([](NetworkService& n) { return n.Instantiate("player", {}, {}, 0, {}); });
  ASSERT_NE(old, nullptr);
  // The id is copied while the view exists, because old must not be used once b has disconnected.
  const std::int32_t oldId = old->ViewId();
  ASSERT_TRUE(Until([&] { return a.recorder.instantiated.size() == 1; }));

  b.With([](NetworkService& n) {
    n.Disconnect();
    return 0;
  });
  // Both sides must have seen the break before b returns; 2 is b's actor number, as the second to
  // join.
  ASSERT_TRUE(Until([&] { return b.recorder.Saw("Disconnected") && a.recorder.Saw("PlayerLeft:2"); }));
  ASSERT_TRUE(b.With([](NetworkService& n) { return n.ReconnectAndRejoin(); }));
  ASSERT_TRUE(Until([&] { return b.net->InRoom(); }));
  // The replayed old object is gone for everyone; a new one gets a fresh id.
  ASSERT_TRUE(Until([&] { return a.recorder.destroyed.size() == 1; }));
  EXPECT_EQ(a.recorder.destroyed[0], oldId);
  EXPECT_EQ(b.net->FindView(oldId), nullptr);
  NetView* fresh = b.With([](NetworkService& n) { return n.Instantiate("player", {}, {}, 0, {}); });
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->ViewId(), oldId);
  ASSERT_TRUE(Until([&] { return a.recorder.instantiated.size() == 2; }));
  EXPECT_EQ(a.net->FindView(oldId), nullptr);
}

}  // namespace
}  // namespace brimhold::testing
