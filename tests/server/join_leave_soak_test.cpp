// 200 players come and go through one room, half of them vanishing without a goodbye: the
// room ends as it began, with no objects, no cached events, and the memory it had.

#include "server/hostile_fixture.h"

namespace brimhold::testing {
namespace {

class JoinLeaveSoak : public HostileFixture {
protected:
  void SetUp() override {
    server::ServerConfig config = TestConfig();
    config.peerTimeoutMs = 1000;  // vanished peers are noticed quickly
    StartServer(config);
  }
};

TEST_F(JoinLeaveSoak, TwoHundredComingsAndGoingsLeaveNothingBehind) {
  RoomOptions options;
  options.playerTtlMs = 300;
  TestClient& host = InNewRoom("host", "soak", options);
  TestClient& peer = InRoom("peer", "soak");
  const std::size_t before = HeapBytes();
  constexpr int kBatches = 10, kPerBatch = 20;
  int left = 0;
  for (int batch = 0; batch < kBatches; ++batch) {
    std::vector<RawPeer*> guests;
    for (int i = 0; i < kPerBatch; ++i) {
      RawPeer& g = HostileIn("soak", "guest" + std::to_string(batch * kPerBatch + i));
      const std::int32_t actor = g.All<protocol::JoinedRoom>()[0].actor;
      g.Send(protocol::Instantiate{actor * protocol::kViewsPerActor + 1, "player", {}, {}, 0, {}});
      g.Send(protocol::RaiseEvent{
          8, std::string(2000, 'e'), protocol::ReceiverGroup::Others, {}, protocol::CacheOp::AddToRoomCache});
      guests.push_back(&g);
    }
    const std::size_t made = static_cast<std::size_t>(left + kPerBatch);
    ASSERT_TRUE(Until([&] { return host.recorder.instantiated.size() == made; })) << "batch " << batch;
    for (int i = 0; i < kPerBatch; ++i) {
      if (i % 2)
        guests[i]->Vanish();
      else
        guests[i]->Send(protocol::LeaveRoom{false});
    }
    left += kPerBatch;
    // Every guest is gone for good: its slot, its object and its cached event.
    ASSERT_TRUE(Until(
        [&] {
          return host.net->PlayerList().size() == 2 && host.recorder.destroyed.size() == static_cast<std::size_t>(left);
        },
        6000))
        << "batch " << batch << ": " << host.net->PlayerList().size() << " players, " << host.recorder.destroyed.size()
        << " destroyed";
    raw_.clear();
  }
  ExpectTalking(host, peer);
  TestClient& late = InRoom("late", "soak");
  Pause(60);
  EXPECT_TRUE(late.recorder.events.empty());
  EXPECT_TRUE(late.recorder.instantiated.empty());
  EXPECT_LT(HeapBytes(), before + 8u * 1024 * 1024);
}

}  // namespace
}  // namespace brimhold::testing
