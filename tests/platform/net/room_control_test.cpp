/*
 * Checks control of a room across several clients: who is master, who may remove a member, how a
 * lost member returns, what a paused message queue holds back, the shared server clock and offline
 * mode. Calls go through With, and StepUntil then waits for a callback or a state, because answers
 * arrive only as the clients are stepped. Where a test expects nothing to happen, it uses Settle
 * first to give unwanted traffic time to show up.
 */
#include "net_test_support.h"

namespace brimhold::testing {
namespace {

class NetRoomControl : public NetFixture {};

// The time to live is how long the room keeps the slot of a member who lost the connection, in
// milliseconds.
RoomOptions WithTtl(std::int32_t ms) {
  RoomOptions options;
  options.playerTtlMs = ms;
  return options;
}

TEST_F(NetRoomControl, MasterPassesToLowestActorLeft) {
  TestClient& a = InNewRoom("a", "m");
  TestClient& b = InRoom("b", "m");
  TestClient& c = InRoom("c", "m");
  ASSERT_TRUE(StepUntil([&] { return a.net->PlayerList().size() == 3; }));
  // Actors are numbered as they join, so a is 1, b is 2 and c is 3, and the room's maker starts as
  // master.
  EXPECT_EQ(c.net->MasterClientActor(), 1);
  EXPECT_TRUE(c.net->FindPlayer(1)->IsMasterClient);

  a.With([](NetworkService& n) { return n.LeaveRoom(); });
  ASSERT_TRUE(StepUntil([&] { return b.recorder.Saw("MasterSwitched") && c.recorder.Saw("MasterSwitched"); }));
  // With 1 gone, 2 is the lowest number left, and both remaining clients must agree on it.
  EXPECT_EQ(c.recorder.lastMaster, 2);
  EXPECT_TRUE(b.net->IsMasterClient());
  EXPECT_FALSE(c.net->IsMasterClient());
  ASSERT_TRUE(StepUntil([&] { return a.recorder.Saw("LeftRoom") && a.net->InLobby(); }));
}

TEST_F(NetRoomControl, OnlyTheMasterClosesAConnection) {
  TestClient& a = InNewRoom("a", "kick");
  TestClient& b = InRoom("b", "kick");
  TestClient& c = InRoom("c", "kick");
  ASSERT_TRUE(StepUntil([&] { return b.net->PlayerList().size() == 3; }));

  // The client refuses at once; a forged request would be refused by the server too
  // (see the server tests).
  EXPECT_FALSE(b.With([](NetworkService& n) { return n.CloseConnection(3); }));

  // The same request that b was refused succeeds for a, the master. Actor 3 is c.
  EXPECT_TRUE(a.With([](NetworkService& n) { return n.CloseConnection(3); }));
  ASSERT_TRUE(StepUntil([&] { return c.recorder.Saw("Disconnected"); }));
  EXPECT_EQ(c.recorder.lastCause, DisconnectCause::DisconnectByServerLogic);
  EXPECT_NE(c.recorder.lastCause, DisconnectCause::ClientTimeout);
  ASSERT_TRUE(StepUntil([&] { return b.recorder.Saw("PlayerLeft:3"); }));
  // The closed member leaves the list altogether, unlike the inactive slot kept in the rejoin test
  // below.
  EXPECT_EQ(b.net->PlayerList().size(), 2u);
}

TEST_F(NetRoomControl, RejoinWithinTimeToLiveRestoresSlot) {
  // A minute is far longer than the steps below should need, so the slot should not lapse before b
  // returns.
  TestClient& a = InNewRoom("a", "back", WithTtl(60000));
  TestClient& b = InRoom("b", "back");
  PropertyTable mine;
  mine.Set("Team", std::uint8_t{1});
  b.With([&](NetworkService& n) { return n.SetPlayerProperties(mine); });
  // Once a has the update, the server has applied it, so the disconnect below cannot overtake the
  // write.
  ASSERT_TRUE(StepUntil([&] { return a.recorder.playerUpdates.size() == 1; }));

  // The 0 is only a value for With to hand back; the outcome is seen in the recorders.
  b.With([](NetworkService& n) {
    n.Disconnect();
    return 0;
  });
  ASSERT_TRUE(StepUntil([&] { return b.recorder.Saw("Disconnected") && a.recorder.Saw("PlayerLeft:2"); }));
  // PlayerLeft is reported although the slot is still held: the player stays in the list, marked
  // inactive.
  EXPECT_TRUE(a.net->FindPlayer(2)->IsInactive);

  // The log may still hold PlayerEntered:2 from b's first join, which would satisfy the wait below
  // at once.
  a.recorder.log.clear();
  ASSERT_TRUE(b.With([](NetworkService& n) { return n.ReconnectAndRejoin(); }));
  ASSERT_TRUE(StepUntil([&] { return b.net->InRoom(); }));
  // The old number shows that b got its slot back, since a new member would be 3. Its properties
  // return without being sent again.
  EXPECT_EQ(b.net->LocalActorNumber(), 2);
  EXPECT_EQ(b.net->LocalPlayer()->CustomProperties, mine);
  ASSERT_TRUE(StepUntil([&] { return a.recorder.Saw("PlayerEntered:2"); }));
  EXPECT_FALSE(a.net->FindPlayer(2)->IsInactive);
  EXPECT_EQ(a.net->PlayerList().size(), 2u);
}

TEST_F(NetRoomControl, RejoinRefusedAfterTimeToLive) {
  TestClient& a = InNewRoom("a", "late", WithTtl(50));
  TestClient& b = InRoom("b", "late");
  b.With([](NetworkService& n) {
    n.Disconnect();
    return 0;
  });
  // The server drops the slot once the time to live has passed.
  ASSERT_TRUE(StepUntil([&] { return a.net->PlayerList().size() == 1 && b.recorder.Saw("Disconnected"); }));
  // The wait above looks at the size of the list, because PlayerLeft comes while a slot is still
  // held. The call itself succeeds even now; the refusal comes later as JoinRoomFailed.
  ASSERT_TRUE(b.With([](NetworkService& n) { return n.ReconnectAndRejoin(); }));
  ASSERT_TRUE(StepUntil([&] { return b.recorder.Saw("JoinRoomFailed"); }));
  EXPECT_EQ(b.recorder.lastFailure, ErrorCode::RejoinRefused);
  EXPECT_FALSE(b.net->InRoom());
}

TEST_F(NetRoomControl, PauseHoldsRoomTrafficButNotLobbyAnswers) {
  TestClient& a = InNewRoom("a", "pause");
  TestClient& b = InRoom("b", "pause");
  TestClient& c = Connected("c");  // in the lobby
  b.With([](NetworkService& n) {
    n.SetMessageQueueRunning(false);
    return 0;
  });
  c.With([](NetworkService& n) {
    n.SetMessageQueueRunning(false);
    return 0;
  });

  PropertyTable p;
  p.Set("phase", std::uint8_t{1});
  // A property change sits between two events, so releasing the queue has to deliver traffic of
  // both kinds.
  a.With([&](NetworkService& n) {
    n.RaiseEvent(15, std::int32_t{1}, RaiseEventOptions{ReceiverGroup::All, {}, EventCaching::DoNotCache});
    n.SetRoomProperties(p);
    return n.RaiseEvent(15, std::int32_t{2}, RaiseEventOptions{ReceiverGroup::All, {}, EventCaching::DoNotCache});
  });
  // Lobby and matchmaking answers still arrive while paused.
  c.With([](NetworkService& n) { return n.JoinRoom("nowhere"); });
  b.With([](NetworkService& n) { return n.FindFriends({"a"}); });
  ASSERT_TRUE(StepUntil([&] { return c.recorder.Saw("JoinRoomFailed") && b.net->FriendList().size() == 1; }));
  // The events go to the raiser as well, so a having both shows that the server has sent them out.
  // Settling then gives b's copies time to arrive, and the empty recorder means held, not late.
  ASSERT_TRUE(StepUntil([&] { return a.recorder.events.size() == 2; }));
  Settle(20);
  EXPECT_TRUE(b.recorder.events.empty());
  EXPECT_TRUE(b.recorder.roomUpdates.empty());

  b.With([](NetworkService& n) {
    n.SetMessageQueueRunning(true);
    return 0;
  });
  ASSERT_TRUE(StepUntil([&] { return b.recorder.events.size() == 2; }));
  // The payloads 1 and 2 show that held events are released in the order they were raised.
  EXPECT_EQ(b.recorder.events[0].payload, Value(std::int32_t{1}));
  EXPECT_EQ(b.recorder.roomUpdates.size(), 1u);
  EXPECT_EQ(b.recorder.events[1].payload, Value(std::int32_t{2}));
}

TEST_F(NetRoomControl, HeldTrafficIsDroppedOnLeave) {
  TestClient& a = InNewRoom("a", "drop");
  TestClient& b = InRoom("b", "drop");
  b.With([](NetworkService& n) {
    n.SetMessageQueueRunning(false);
    return 0;
  });
  a.With([](NetworkService& n) {
    return n.RaiseEvent(15, std::int32_t{1}, RaiseEventOptions{ReceiverGroup::All, {}, EventCaching::DoNotCache});
  });
  // There is no callback to wait for while the queue is paused, so this only gives the event time
  // to reach b before it leaves.
  Settle(30);
  b.With([](NetworkService& n) { return n.LeaveRoom(); });
  ASSERT_TRUE(StepUntil([&] { return b.recorder.Saw("LeftRoom"); }));
  // The queue must run again before the check, or the empty recorder would show only that it was
  // still paused.
  b.With([](NetworkService& n) {
    n.SetMessageQueueRunning(true);
    return 0;
  });
  Settle(20);
  EXPECT_TRUE(b.recorder.events.empty());
}

TEST_F(NetRoomControl, ServerTimeIsSharedByClients) {
  TestClient& a = AddClient("a");
  TestClient& b = AddClient("b");
  for (TestClient* c : {&a, &b}) {
    c->net->SetClock({});  // real time: the estimate follows the server's real clock
    c->With([&](NetworkService& n) { return n.ConnectUsingSettings(Settings()); });
  }
  ASSERT_TRUE(StepUntil([&] { return a.net->InLobby() && b.net->InLobby(); }));
  const std::int32_t first = a.net->ServerTimestamp();
  Settle(20);
  const std::int32_t ta = a.net->ServerTimestamp(), tb = b.net->ServerTimestamp();
  // Subtracting as unsigned keeps the difference right when the timestamp wraps: from 2147483647
  // to -2147483648 gives 1, where signed subtraction would overflow.
  EXPECT_GT(static_cast<std::int32_t>(static_cast<std::uint32_t>(ta) - static_cast<std::uint32_t>(first)), 0);
  // Two estimates of one clock (hours apart if the offset were wrong), each off by about a
  // loopback trip; the bound leaves room for a loaded test machine.
  EXPECT_LT(std::abs(static_cast<std::int32_t>(static_cast<std::uint32_t>(ta) - static_cast<std::uint32_t>(tb))), 250);
}

TEST_F(NetRoomControl, OfflineModeIsAOneMemberRoom) {
  TestClient& solo = AddClient("solo");
  ASSERT_TRUE(solo.With([](NetworkService& n) { return n.SetOfflineMode(true); }));
  ASSERT_TRUE(StepUntil([&] { return solo.recorder.Saw("ConnectedToMaster"); }));
  EXPECT_TRUE(solo.net->IsConnectedAndReady());
  // No room exists beforehand, yet this must succeed offline, with the client as actor 1 and
  // master.
  solo.With([](NetworkService& n) { return n.JoinRandomRoom(); });
  ASSERT_TRUE(StepUntil([&] { return solo.recorder.Saw("JoinedRoom"); }));
  EXPECT_EQ(solo.net->LocalActorNumber(), 1);
  EXPECT_TRUE(solo.net->IsMasterClient());
  EXPECT_EQ(solo.net->PlayerList().size(), 1u);

  // Events are not sent: the raiser calls its own handler.
  EXPECT_TRUE(solo.With([](NetworkService& n) { return n.RaiseEvent(15, Value(), RaiseEventOptions{}); }));
  PropertyTable p;
  p.Set("Kills", std::int32_t{1});
  solo.With([&](NetworkService& n) { return n.SetPlayerProperties(p); });
  NetView* v = solo.With([](NetworkService& n) { return n.Instantiate("rgf", {}, Quat::Identity()); });
  ASSERT_NE(v, nullptr);
  int calls = 0;
  // Adds the sender's number instead of counting calls, so the expected 1 means one call from
  // actor 1; a second call would make it 2.
  Registration r = v->AddRpc("OnPickup", [&](const ValueArray&, const RpcInfo& info) { calls += info.SenderActor; });
  v->Rpc("OnPickup", RpcTarget::All);
  Settle(5);
  EXPECT_EQ(calls, 1);
  // The event raised above does not reach the recorder, while the property write still gives its
  // one callback.
  EXPECT_TRUE(solo.recorder.events.empty());
  EXPECT_EQ(solo.recorder.playerUpdates.size(), 1u);
}

}  // namespace
}  // namespace brimhold::testing
