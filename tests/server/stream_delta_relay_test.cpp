// Stream deltas through the room logic: members that acknowledge get deltas against what
// they hold, and every entry rebuilds exactly what its owner sent.

#include <gtest/gtest.h>

#include "platform/net/stream_receiver.h"
#include "server/server_logic_fixture.h"

namespace brimhold::server {
namespace {

struct Player {
  PeerId peer = 0;
  std::int32_t view = 0;
  StreamReceiver receiver;
  std::size_t read = 0;  // datagrams of the outbox already read
  std::vector<StreamEntry> got;
  int deltas = 0;
};

class StreamDeltaRelayTest : public ServerLogicTest {
protected:
  static ValueArray Stream(float t, float place) {
    PlayerStreamRecord item;
    item.movement = {PlayerStreamMovement::kHasPosition | PlayerStreamMovement::kHasVelocity,
                     t,
                     Vec3{std::cos(t + place) * 10, 0, std::sin(t + place) * 10},
                     Quat::Identity(),
                     {-std::sin(t + place) * 10, 0, std::cos(t + place) * 10}};
    item.weaponId = 7;
    StreamValueCollector values;
    item.Visit(values);
    return values.values;
  }

  Player& Join(const std::string& room) {
    Player& p = players_.emplace_back();
    p.peer = InRoom(room);
    p.view = out_.All<JoinedRoom>(p.peer).at(0).actor * kViewsPerActor + 1;
    Send(p.peer, Instantiate{p.view, "rgf", {}, {}, 0, {}});
    return p;
  }
  // Each player's entry at time t, with what it has received (as the client sends it).
  void StreamAll(float t, bool acknowledge = true) {
    for (Player& p : players_) {
      StreamUpdate update{0, 0, {{p.view, Stream(t, static_cast<float>(p.view))}}};
      if (acknowledge) p.receiver.TakeAck(update.ackedBatch, update.ackedBefore);
      Send(p.peer, update);
    }
  }
  // Reads the batches that reached p since the last call, then acknowledges if asked.
  void Read(Player& p, bool acknowledge) {
    auto& sent = out_.sent[p.peer];
    for (; p.read < sent.size(); ++p.read) {
      if (sent[p.read].op() != OpCode::StreamBatch) continue;
      StreamBatch batch;
      ASSERT_TRUE(DecodeMessage(sent[p.read].bytes, batch));
      bool whole = true;
      for (StreamEntry& e : batch.entries) {
        p.deltas += e.form == StreamForm::Delta;
        if (p.receiver.Resolve(batch.seq, e))
          p.got.push_back(e);
        else
          whole = false;
      }
      if (whole) p.receiver.Received(batch.seq);
    }
    StreamUpdate ack;
    if (acknowledge && p.receiver.TakeAck(ack.ackedBatch, ack.ackedBefore)) Send(p.peer, ack);
  }
  void Tick(bool acknowledge = true) {  // then each player reads
    logic_.Tick(now_ += 50);
    for (Player& p : players_) Read(p, acknowledge);
  }
  // What an owner sent at time t, as the receiver must rebuild it.
  static StreamLanes Sent(const Player& owner, float t) {
    return *QuantiseStreamRecord(Stream(t, static_cast<float>(owner.view)));
  }

  std::deque<Player> players_;
};

TEST_F(StreamDeltaRelayTest, AcknowledgingMembersGetDeltasThatRebuildEveryEntry) {
  for (int i = 0; i < 3; ++i) Join("r");
  constexpr int kTicks = 12;
  for (int tick = 0; tick < kTicks; ++tick) {
    StreamAll(0.1f * static_cast<float>(tick));
    Tick();
  }
  for (const Player& p : players_) {
    SCOPED_TRACE(p.peer);
    EXPECT_GT(p.deltas, kTicks);  // nearly all but the first of each view
    ASSERT_EQ(p.got.size(), 2u * kTicks);
    std::size_t i = 0;
    for (int tick = 0; tick < kTicks; ++tick)
      for (const Player& owner : players_) {
        if (&owner == &p) continue;
        EXPECT_EQ(p.got[i].viewId, owner.view);
        EXPECT_EQ(p.got[i++].lanes, Sent(owner, 0.1f * static_cast<float>(tick)));
      }
  }
}

// No acknowledgement, a forged one for batches never sent, or a request for whole entries:
// whole entries it is.
TEST_F(StreamDeltaRelayTest, WithoutAnAcknowledgementEntriesGoWhole) {
  Player& a = Join("r");
  Join("r");
  for (int tick = 0; tick < 4; ++tick) {
    StreamAll(static_cast<float>(tick), false);
    Tick(false);
  }
  EXPECT_EQ(a.deltas, 0);
  Send(a.peer, StreamUpdate{1000, ~0u, {}});
  StreamAll(5, false);
  Tick(false);
  EXPECT_EQ(a.deltas, 0);

  StreamAll(6);  // acknowledges what came so far
  Tick();
  EXPECT_EQ(a.deltas, 1);
  Send(a.peer, StreamUpdate{0, 0, {}});  // it lost a base
  StreamAll(7, false);
  Tick(false);
  EXPECT_EQ(a.deltas, 1);
  EXPECT_EQ(a.got.size(), 7u);  // every entry all the same
}

// A view destroyed and made again under the same id starts over with a whole entry: a
// delta against the old one would rebuild the wrong player.
TEST_F(StreamDeltaRelayTest, AViewMadeAgainStartsWhole) {
  Player& a = Join("r");
  Player& b = Join("r");
  for (int tick = 0; tick < 3; ++tick) {
    StreamAll(static_cast<float>(tick));
    Tick();
  }
  ASSERT_EQ(a.deltas, 2);
  Send(b.peer, Destroy{b.view});
  Send(b.peer, Instantiate{b.view, "rgf", {}, {}, 0, {}});
  StreamAll(10);
  Tick();
  EXPECT_EQ(a.deltas, 2);
  EXPECT_EQ(a.got.back().lanes, Sent(b, 10));
}

// A view that streams twice in one tick: both entries arrive, and the later one is the base
// the next delta goes from.
TEST_F(StreamDeltaRelayTest, TwoEntriesOfAViewInOneTick) {
  Player& a = Join("r");
  Player& b = Join("r");
  StreamAll(0);
  Tick();
  for (float t : {1.0f, 1.1f}) Send(b.peer, StreamUpdate{0, 0, {{b.view, Stream(t, static_cast<float>(b.view))}}});
  Tick();
  StreamAll(2);
  Tick();
  ASSERT_EQ(a.got.size(), 4u);
  EXPECT_EQ(a.got[1].lanes, Sent(b, 1.0f));
  EXPECT_EQ(a.got[2].lanes, Sent(b, 1.1f));
  EXPECT_EQ(a.got[3].lanes, Sent(b, 2));
  EXPECT_EQ(a.deltas, 3);
}

// Fifty full rooms streaming for a few ticks, every member acknowledging: every member
// rebuilds every other member's every entry, once, and gets nothing of its own.
TEST_F(StreamDeltaRelayTest, FiftyFullRoomsDeliverEveryEntry) {
  constexpr int kRooms = 50, kPlayers = 20, kTicks = 4;
  config_ = OneMachineConfig(config_);
  for (int r = 0; r < kRooms; ++r)
    for (int p = 0; p < kPlayers; ++p) Join("soak" + std::to_string(r));
  for (int tick = 0; tick < kTicks; ++tick) {
    StreamAll(static_cast<float>(tick));
    Tick();
  }
  for (std::size_t i = 0; i < players_.size(); ++i) {
    const Player& p = players_[i];
    std::multiset<std::pair<std::int32_t, std::int32_t>> got, expected;
    for (const StreamEntry& e : p.got) got.insert({e.viewId, e.lanes.at[kLaneTimestamp]});
    const std::size_t room = i / kPlayers * kPlayers;
    for (std::size_t j = room; j < room + kPlayers; ++j)
      for (int tick = 0; tick < kTicks; ++tick)
        if (j != i) expected.insert({players_[j].view, Sent(players_[j], static_cast<float>(tick)).at[kLaneTimestamp]});
    ASSERT_EQ(got, expected) << "player " << i;
    EXPECT_GT(p.deltas, 0);
  }
}

}  // namespace
}  // namespace brimhold::server
