// Room state belongs to the master client; cached items to their senders.

#include "server/hostile_fixture.h"

namespace brimhold::testing {
namespace {

using protocol::ErrorCode;
using protocol::OpCode;

class HostileAuthority : public HostileFixture {};

TEST_F(HostileAuthority, ANonMasterCannotRewriteTheRoom) {
  RoomOptions options;
  options.properties.Set("GameMode", std::int32_t{1});
  options.properties.Set("LevelName", "yard");
  TestClient& a = InNewRoom("a", "match", options);
  TestClient& b = InRoom("b", "match");
  RawPeer& evil = HostileIn("match", "evil");

  PropertyTable takeover;
  takeover.Set("GameMode", std::int32_t{99});
  takeover.Set("LevelName", "nowhere");
  takeover.Set("phase", std::uint8_t{1});
  evil.Send(protocol::SetProperties{protocol::kRoomActor, takeover});
  const auto refused = RefusalsOf(evil, OpCode::SetProperties);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].code, ErrorCode::NotAllowed);
  EXPECT_EQ(refused[0].message, "only the master client writes room properties");

  ExpectTalking(a, b);
  for (TestClient* c : {&a, &b}) {
    EXPECT_TRUE(c->recorder.roomUpdates.empty());
    EXPECT_EQ(*c->net->Room()->CustomProperties.Find("GameMode")->As<std::int32_t>(), 1);
  }
  // The master client still writes.
  PropertyTable next;
  next.Set("GameMode", std::int32_t{2});
  a.With([&](NetworkService& n) { return n.SetRoomProperties(next); });
  EXPECT_TRUE(Until([&] { return b.recorder.roomUpdates.size() == 1; }));
}

TEST_F(HostileAuthority, CachedEventsAndBufferedCallsBelongToTheirSenders) {
  TestClient& a = InNewRoom("a", "cache");
  TestClient& b = InRoom("b", "cache");
  RawPeer& evil = HostileIn("cache", "evil");
  a.With([](NetworkService& n) {
    return n.RaiseEvent(5, "keep", RaiseEventOptions{ReceiverGroup::Others, {}, EventCaching::AddToRoomCache});
  });
  NetView* view = a.With([](NetworkService& n) { return n.Instantiate("crate", {}, {}, 0, {}); });
  ASSERT_NE(view, nullptr);
  const std::int32_t viewId = view->ViewId();
  ASSERT_TRUE(Until([&] { return !evil.All<protocol::Instantiated>().empty(); }));

  // Removing cached events, another's by name or any at all, is the master client's alone.
  evil.Send(
      protocol::RaiseEvent{5, Value(), protocol::ReceiverGroup::All, {1}, protocol::CacheOp::RemoveFromRoomCache});
  evil.Send(protocol::RaiseEvent{5, Value(), protocol::ReceiverGroup::All, {}, protocol::CacheOp::RemoveFromRoomCache});
  // Buffered calls on another's view, or on a scene view by a non-master, are refused.
  evil.Send(protocol::Rpc{viewId, "Explode", {}, protocol::ReceiverGroup::All, true, false});
  evil.Send(protocol::Rpc{7, "OpenDoor", {}, protocol::ReceiverGroup::All, true, false});
  const auto removals = RefusalsOf(evil, OpCode::RaiseEvent, 2);
  ASSERT_EQ(removals.size(), 2u);
  for (const auto& refusal : removals) EXPECT_EQ(refusal.code, ErrorCode::NotAllowed);
  const auto calls = RefusalsOf(evil, OpCode::Rpc, 2);
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& refusal : calls) {
    EXPECT_EQ(refusal.code, ErrorCode::NotAllowed);
    EXPECT_EQ(refusal.message, "only the view's owner buffers calls on it");
  }

  // A later joiner gets the master's event and nothing buffered by the hostile peer.
  TestClient& c = InRoom("c", "cache");
  ASSERT_TRUE(Until([&] { return !c.recorder.events.empty(); }));
  Pause();
  ASSERT_EQ(c.recorder.events.size(), 1u);
  EXPECT_EQ(c.recorder.events[0].payload, Value("keep"));
  ExpectTalking(b, a);
}

}  // namespace
}  // namespace brimhold::testing
