/*
 * Checks the two routes of SendNetworkEvent: offline it calls the handler it was given, online the
 * event travels through the server and returns to its sender like any other. The remaining test
 * feeds payloads of the wrong shape to the record and table checks, which must refuse them and log
 * an error for each.
 */
#include "match/network_event.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/net/net_test_support.h"
#include "rules/event_codes.h"

namespace brimhold::testing {
namespace {

struct Received {
  std::uint8_t code;
  Value payload;
  std::int32_t sender;
};

TEST(NetworkEvent, OfflineReachesTheRaisersOwnHandlerOnceAndSendsNothing) {
  ClientContext context("offline");
  ContextScope scope(context);
  NetworkService& net = NetworkService::Instance();
  ASSERT_TRUE(net.SetOfflineMode(true));
  // Joining takes two steps, each followed by Service() to let its outcome be processed before the
  // next begins.
  net.Service();
  ASSERT_TRUE(net.JoinRandomRoom());
  net.Service();
  std::vector<Received> heard;
  Registration viaNetwork = net.AddEventCallback([&](std::uint8_t code, const Value& payload, std::int32_t sender) {
    heard.push_back({code, payload, sender});
  });
  std::vector<Received> own;
  const EventCallback handler = [&](std::uint8_t code, const Value& payload, std::int32_t sender) {
    own.push_back({code, payload, sender});
  };
  RaiseEventOptions toAll;
  toAll.Receivers = ReceiverGroup::All;
  EXPECT_TRUE(SendNetworkEvent(EventCodes::Kill, Value(ValueArray{Value(std::int32_t{3})}), toAll, handler));
  // Gives an event sent over the network by mistake several chances to arrive, without which the
  // empty list below would prove little.
  for (int i = 0; i < 5; ++i) net.Service();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].sender, 1);
  EXPECT_EQ(own[0].code, EventCodes::Kill);
  EXPECT_TRUE(heard.empty());
}

class NetworkEventOnline : public NetFixture {};

TEST_F(NetworkEventOnline, OnlineGoesThroughTheServerToEveryoneIncludingTheSender) {
  TestClient& a = InNewRoom("a", "events");
  TestClient& b = InRoom("b", "events");
  int ownCalls = 0;
  RaiseEventOptions toAll;
  toAll.Receivers = ReceiverGroup::All;
  a.With([&](NetworkService&) {
    return SendNetworkEvent(EventCodes::KillFeedMessage, Value("line"), toAll,
                            [&](std::uint8_t, const Value&, std::int32_t) { ++ownCalls; });
  });
  ASSERT_TRUE(StepUntil([&] { return !a.recorder.events.empty() && !b.recorder.events.empty(); }));
  // The handler passed in is for the offline route only. Calling it here as well would make the
  // sender process its own event twice.
  EXPECT_EQ(ownCalls, 0);
  EXPECT_EQ(b.recorder.events[0].sender, a.net->LocalActorNumber());
  EXPECT_EQ(b.recorder.events[0].payload, Value("line"));
}

// Two records of a payload, the second one field longer.
struct Two {
  std::int32_t number = 0;
  std::string text;
  template <class V> void Visit(V& v) {
    v(number);
    v(text);
  }
};
struct Three : Two {
  bool flag = false;
  template <class V> void Visit(V& v) {
    // The base fields go first, so the order is number, text, flag. A two-element payload
    // therefore fits Two and runs out at flag for Three.
    Two::Visit(v);
    v(flag);
  }
};

TEST(NetworkEvent, PayloadsOfTheWrongShapeAreLoggedAndRefused) {
  ClientContext context("shapes");
  ContextScope scope(context);
  LogCapture log;
  const Value two(ValueArray{Value(std::int32_t{1}), Value("x")});
  EXPECT_TRUE(ExpectRecordPayload<Two>(15, two, 4));
  EXPECT_FALSE(ExpectRecordPayload<Three>(15, two, 4));
  EXPECT_FALSE(ExpectRecordPayload<Two>(15, Value("x"), 4));
  PropertyTable table;
  table.Set(std::uint8_t{3}, Value("entries"));
  EXPECT_NE(ExpectTablePayload(23, Value(table), {std::uint8_t{3}}, 2), nullptr);
  // Typed keys: the int32 3 is not the byte 3.
  EXPECT_EQ(ExpectTablePayload(23, Value(table), {std::int32_t{3}}, 2), nullptr);
  EXPECT_EQ(ExpectTablePayload(23, two, {std::uint8_t{3}}, 2), nullptr);
  // One error for each refusal: the short record, the bare string, the key of the wrong type and
  // the array given as a table. The two accepted payloads add none.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Corrupt network event 15 from player 4"));
}

}  // namespace
}  // namespace brimhold::testing
