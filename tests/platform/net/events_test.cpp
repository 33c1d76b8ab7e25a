/*
 * Checks who receives a raised event and what the room's event cache replays to players who join
 * later. The tests put clients in a room through the fixture, raise events inside With so that the
 * sender's context is current, then step the simulated clock until the recorders hold an expected
 * number of events. Recorders keep events in order of arrival, so comparing lists of codes checks
 * the receivers and the order together.
 */
#include "net_test_support.h"

namespace brimhold::testing {
namespace {

class NetEvents : public NetFixture {};

RaiseEventOptions To(ReceiverGroup group, EventCaching caching = EventCaching::DoNotCache) {
  RaiseEventOptions o;
  o.Receivers = group;
  o.CachingOption = caching;
  return o;
}

std::vector<std::uint8_t> Codes(const Recorder& r) {
  std::vector<std::uint8_t> codes;
  for (const auto& e : r.events) codes.push_back(e.code);
  return codes;
}

TEST_F(NetEvents, TargetsAllOthersAndList) {
  TestClient& a = InNewRoom("a", "ev");
  TestClient& b = InRoom("b", "ev");
  TestClient& c = InRoom("c", "ev");
  // InRoom waits for the joining client alone, so a may not have heard of b and c yet when they
  // are already in.
  ASSERT_TRUE(StepUntil([&] { return a.net->PlayerList().size() == 3; }));

  RaiseEventOptions toC;
  // c joined third, so its actor number is 3. Changing the order of the joins above would aim this
  // event at another client.
  toC.TargetActors = {3};
  a.With([&](NetworkService& n) {
    n.RaiseEvent(15, ValueArray{std::int32_t{2}}, To(ReceiverGroup::All));
    n.RaiseEvent(53, "feed", To(ReceiverGroup::Others));
    return n.RaiseEvent(13, 40.0f, toC);
  });
  // Code 15 goes to everyone, 53 to b and c, 13 to c alone: three events for c, two for b. The
  // extra steps that follow give a surplus event time to arrive before the exact lists are
  // compared.
  ASSERT_TRUE(StepUntil([&] { return c.recorder.events.size() == 3 && b.recorder.events.size() == 2; }));
  Settle(20);
  EXPECT_EQ(Codes(a.recorder), (std::vector<std::uint8_t>{15}));
  EXPECT_EQ(Codes(b.recorder), (std::vector<std::uint8_t>{15, 53}));
  EXPECT_EQ(Codes(c.recorder), (std::vector<std::uint8_t>{15, 53, 13}));
  for (const auto& e : c.recorder.events) EXPECT_EQ(e.sender, 1);  // stamped by the server
  EXPECT_EQ(c.recorder.events[0].payload, Value(ValueArray{std::int32_t{2}}));
}

TEST_F(NetEvents, LateJoinerGetsCacheInOrderBeforeLiveTraffic) {
  RoomOptions keep;
  // With the default, a's cached lines would go when a leaves below, and c would be sent b1
  // without a1 and a2.
  keep.cleanupCacheOnLeave = false;
  TestClient& a = InNewRoom("a", "chat", keep);
  TestClient& b = InRoom("b", "chat");
  a.With(
      [&](NetworkService& n) { return n.RaiseEvent(3, "a1", To(ReceiverGroup::All, EventCaching::AddToRoomCache)); });
  // Each sender waits until the other's line has arrived. Lines from two clients have no fixed
  // order otherwise, and the cache has to hold a1, b1, a2 for the checks at the end.
  ASSERT_TRUE(StepUntil([&] { return b.recorder.events.size() == 1; }));
  b.With(
      [&](NetworkService& n) { return n.RaiseEvent(3, "b1", To(ReceiverGroup::All, EventCaching::AddToRoomCache)); });
  ASSERT_TRUE(StepUntil([&] { return a.recorder.events.size() == 2; }));
  a.With(
      [&](NetworkService& n) { return n.RaiseEvent(3, "a2", To(ReceiverGroup::All, EventCaching::AddToRoomCache)); });
  a.With([&](NetworkService& n) { return n.RaiseEvent(4, "not cached", To(ReceiverGroup::All)); });
  ASSERT_TRUE(StepUntil([&] { return b.recorder.events.size() == 4; }));

  // The cache outlives its sender in a room that keeps a leaver's cache.
  a.With([](NetworkService& n) { return n.LeaveRoom(); });
  ASSERT_TRUE(StepUntil([&] { return b.recorder.Saw("PlayerLeft:1"); }));

  TestClient& c = Connected("c");
  c.With([](NetworkService& n) { return n.JoinRoom("chat"); });
  ASSERT_TRUE(StepUntil([&] { return c.net->InRoom(); }));
  b.With([&](NetworkService& n) { return n.RaiseEvent(4, "live", To(ReceiverGroup::All)); });
  // Three cached lines plus the live one make four. Had "not cached" been stored, it would take
  // index 3 and fail the last payload check.
  ASSERT_TRUE(StepUntil([&] { return c.recorder.events.size() == 4; }));
  const auto& got = c.recorder.events;
  EXPECT_EQ(got[0].payload, Value("a1"));
  EXPECT_EQ(got[0].sender, 1);
  EXPECT_EQ(got[1].payload, Value("b1"));
  EXPECT_EQ(got[1].sender, 2);
  EXPECT_EQ(got[2].payload, Value("a2"));
  EXPECT_EQ(got[3].payload, Value("live"));
}

TEST_F(NetEvents, RemoveFromCacheAndLeaverCleanup) {
  TestClient& a = InNewRoom("a", "clean");  // removes a leaver's cache (the default)
  TestClient& b = InRoom("b", "clean");
  a.With([&](NetworkService& n) {
    return n.RaiseEvent(3, "from a", To(ReceiverGroup::All, EventCaching::AddToRoomCache));
  });
  b.With([&](NetworkService& n) {
    n.RaiseEvent(3, "from b", To(ReceiverGroup::All, EventCaching::AddToRoomCache));
    return n.RaiseEvent(23, "vote", To(ReceiverGroup::All, EventCaching::AddToRoomCache));
  });
  ASSERT_TRUE(StepUntil([&] { return a.recorder.events.size() == 3; }));

  // Code 3 with no payload, from the master client, removes every cached line of that code;
  // the vote stays.
  a.With([&](NetworkService& n) {
    return n.RaiseEvent(3, Value(), To(ReceiverGroup::All, EventCaching::RemoveFromRoomCache));
  });
  TestClient& c = InRoom("c", "clean");
  ASSERT_TRUE(StepUntil([&] { return !c.recorder.events.empty(); }));
  Settle(20);
  EXPECT_EQ(Codes(c.recorder), (std::vector<std::uint8_t>{23}));

  // b's cached vote goes with b.
  b.With([](NetworkService& n) { return n.LeaveRoom(); });
  // d must not join until b's departure has taken effect, or it could still be sent the vote.
  ASSERT_TRUE(StepUntil([&] { return a.recorder.Saw("PlayerLeft:2"); }));
  TestClient& d = InRoom("d", "clean");
  Settle(20);
  EXPECT_TRUE(d.recorder.events.empty());
}

}  // namespace
}  // namespace brimhold::testing
