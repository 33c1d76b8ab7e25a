/*
 * Checks the room rules by sending messages as several peers and looking at what each was sent,
 * which requests failed and who was disconnected with which cause. Actor numbers follow the order
 * of joining, so literals such as actor 2 or view 2001 depend on the order of the InRoom calls;
 * changing that order changes their meaning. Streams and expiry need a Tick after the clock has
 * moved, while other answers are in the outbox as soon as Send returns. Tests that need different
 * limits from the start build their own ServerLogic.
 */
#include "server/server_logic.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "platform/log/log.h"
#include "server/server_logic_fixture.h"

namespace brimhold::server {
namespace {

using namespace protocol;

TEST_F(ServerLogicTest, ActorNumbersStartAtOneAndSkipSevenSevenSeven) {
  // This player stays throughout, so the room and its numbering live on while the others come and
  // go.
  const PeerId first = InRoom("r");
  EXPECT_EQ(out_.All<JoinedRoom>(first)[0].actor, 1);
  std::vector<std::int32_t> seen;
  for (int i = 0; i < 800; ++i) {
    const PeerId p = InRoom("r");
    seen.push_back(out_.All<JoinedRoom>(p)[0].actor);
    // Leaving at once keeps the room small, and shows that the number of a player who left is not
    // given out again.
    Send(p, LeaveRoom{});
  }
  for (std::int32_t a : seen) {
    EXPECT_GT(a, 1);
    EXPECT_NE(a, 777);
  }
  EXPECT_EQ(seen[775], 778);  // 2..776, then 778
}

TEST_F(ServerLogicTest, SenderIsStampedAndOnlyOwnPlayerPropertiesAreWritten) {
  const PeerId a = InRoom("r"), b = InRoom("r");
  // The message has no sender field, so the 2 that a sees must come from the server's own record
  // of b.
  Send(b, RaiseEvent{15, "x", ReceiverGroup::Others, {}, CacheOp::None});
  ASSERT_EQ(out_.All<EventRaised>(a).size(), 1u);
  EXPECT_EQ(out_.All<EventRaised>(a)[0].sender, 2);

  PropertyTable t;
  t.Set("Kills", std::int32_t{99});
  Send(b, SetProperties{1, t});  // a's properties
  EXPECT_EQ(Failures(b), (std::vector<ErrorCode>{ErrorCode::NotAllowed}));
  EXPECT_TRUE(out_.All<PropertiesChanged>(a).empty());
  Send(b, SetProperties{2, t});
  ASSERT_EQ(out_.All<PropertiesChanged>(a).size(), 1u);
  EXPECT_EQ(out_.All<PropertiesChanged>(b).size(), 1u);  // echoed to the writer too
  EXPECT_EQ(out_.All<PropertiesChanged>(a)[0].sender, 2);
}

TEST_F(ServerLogicTest, OnlyTheMasterClosesConnections) {
  const PeerId a = InRoom("r"), b = InRoom("r"), c = InRoom("r");
  // Actor 3 is c. The same request is refused from b and obeyed from a, who created the room, so
  // only the sender makes the difference.
  Send(b, CloseConnection{3});
  EXPECT_EQ(Failures(b), (std::vector<ErrorCode>{ErrorCode::NotAllowed}));
  EXPECT_TRUE(out_.disconnected.empty());
  Send(a, CloseConnection{3});
  ASSERT_TRUE(out_.disconnected.count(c));
  EXPECT_EQ(out_.disconnected[c], DisconnectCause::DisconnectByServerLogic);
}

TEST_F(ServerLogicTest, ViewsBelongToTheirOwner) {
  const PeerId a = InRoom("r"), b = InRoom("r");
  // A view id is the owner's actor number times kViewsPerActor plus an index from 1, so b, as
  // actor 2, starts at 2001.
  Send(b, Instantiate{1001, "rgf", {}, {}, 0, {}});  // in a's id range
  Send(b, Instantiate{2000, "rgf", {}, {}, 0, {}});  // not a view id
  Send(b, Instantiate{2001, "", {}, {}, 0, {}});
  EXPECT_EQ(Failures(b), std::vector<ErrorCode>(3, ErrorCode::InvalidRequest));
  Send(a, Instantiate{1001, "rgf", {}, {}, 0, {}});
  Send(a, Instantiate{1002, "rgf", {}, {}, 0, {}});
  // The fixture allows two objects per actor, so this third one is refused although its id is in
  // range.
  Send(a, Instantiate{1003, "rgf", {}, {}, 0, {}});
  EXPECT_EQ(Failures(a), (std::vector<ErrorCode>{ErrorCode::LimitReached}));
  EXPECT_EQ(out_.All<Instantiated>(b).size(), 2u);

  Send(b, Destroy{1001});
  Send(b, Rpc{1001, "FireSync", {}, ReceiverGroup::All, false, true});
  // The three refusals from above come first, so the Destroy and the Rpc are entries 3 and 4.
  EXPECT_EQ(Failures(b).size(), 5u);
  EXPECT_EQ(Failures(b)[3], ErrorCode::NotAllowed);
  EXPECT_EQ(Failures(b)[4], ErrorCode::NotAllowed);

  // A stream on somebody else's view is dropped.
  Send(b, StreamUpdate{0, 0, {{1001, {std::int32_t{1}}}}});
  // Streams go out on a tick, so without this one the check below would pass whether or not the
  // entry was dropped.
  logic_.Tick(now_ += 50);
  EXPECT_FALSE(out_.sent.count(a) && std::any_of(out_.sent[a].begin(), out_.sent[a].end(),
                                                 [](const auto& d) { return d.op() == OpCode::StreamBatch; }));
}

TEST_F(ServerLogicTest, StreamsAreOneDatagramPerRecipientPerTick) {
  const PeerId a = InRoom("r"), b = InRoom("r"), c = InRoom("r");
  std::int32_t view = 1001;
  for (PeerId p : {a, b, c}) {
    Send(p, Instantiate{view, "rgf", {}, {}, 0, {}});
    // All three updates go in before the single Tick, so the server has to merge them into one
    // batch for each recipient.
    Send(p, StreamUpdate{0, 0, {{view, {Vec3{1, 2, 3}}}}});
    view += 1000;
  }
  logic_.Tick(now_ += 50);
  for (PeerId p : {a, b, c}) {
    const auto batches = out_.All<StreamBatch>(p);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].entries.size(), 2u);  // everyone's but its own
    EXPECT_EQ(out_.sent[p].back().channel, kStreamChannel);
  }
}

// Fifty full rooms streaming the player stream for a few ticks: every member gets every
// other member's every entry, once, and nothing of its own.
TEST_F(ServerLogicTest, EveryStreamEntryReachesEveryOtherMember) {
  constexpr int kRooms = 50, kPlayers = 20, kTicks = 4;
  config_ = OneMachineConfig(config_);
  std::vector<std::pair<PeerId, std::int32_t>> players;
  for (int r = 0; r < kRooms; ++r)
    for (int p = 0; p < kPlayers; ++p) {
      const PeerId peer = InRoom("soak" + std::to_string(r));
      // Views repeat from room to room, since each room numbers its actors from 1. An entry
      // leaking in from another room would therefore show up as an extra copy.
      const std::int32_t view = (p + 1) * kViewsPerActor + 1;
      Send(peer, Instantiate{view, "rgf", {}, {}, 0, {}});
      players.push_back({peer, view});
    }
  for (int tick = 0; tick < kTicks; ++tick) {
    for (const auto& [peer, view] : players) {
      const float t = static_cast<float>(tick);
      Send(peer, StreamUpdate{0,
                              0,
                              {{view,
                                {std::uint8_t{128 | 32 | 16}, t, Vec3{t, 1, 2}, Quat::Identity(), Vec3{1, 0, 0}, 5.0f,
                                 std::uint8_t{0}, std::uint8_t{4}, 100.0f, std::int32_t{7}}}}});
    }
    logic_.Tick(now_ += 50);
  }
  for (std::size_t i = 0; i < players.size(); ++i) {
    // A multiset keeps duplicates, so an entry delivered twice fails the comparison just as a
    // missing one does. The pair is the view and the tick's time, which was sent as value 1.
    std::multiset<std::pair<std::int32_t, float>> got;
    for (const StreamBatch& batch : out_.All<StreamBatch>(players[i].first))
      for (const StreamEntry& e : batch.entries) got.insert({e.viewId, *e.Values().at(1).As<float>()});
    std::multiset<std::pair<std::int32_t, float>> expected;
    // Integer division finds the first player of the room: for i = 47, 47 / 20 * 20 is 40, so the
    // room is players 40 to 59. Each one expects 19 others times 4 ticks, 76 entries.
    const std::size_t room = i / kPlayers * kPlayers;
    for (std::size_t j = room; j < room + kPlayers; ++j)
      for (int tick = 0; tick < kTicks; ++tick)
        if (j != i) expected.insert({players[j].second, static_cast<float>(tick)});
    ASSERT_EQ(got, expected) << "player " << i;
  }
}

TEST_F(ServerLogicTest, CacheLimitHolds) {
  const PeerId a = InRoom("r");
  // The fixture's cache holds three events, so i = 0 to 2 fit and i = 3 gives the one failure.
  for (int i = 0; i < 4; ++i) Send(a, RaiseEvent{3, std::int32_t{i}, ReceiverGroup::All, {}, CacheOp::AddToRoomCache});
  EXPECT_EQ(Failures(a), (std::vector<ErrorCode>{ErrorCode::LimitReached}));
}

TEST_F(ServerLogicTest, BadDataCutsAPeerOffWithACause) {
  LogCapture capture;
  const PeerId good = InRoom("r");
  const PeerId bad = InRoom("r");
  const std::vector<std::vector<std::uint8_t>> garbage = {
      {},
      {0xFF},
      {static_cast<std::uint8_t>(OpCode::RaiseEvent)},
      {static_cast<std::uint8_t>(OpCode::Welcome), 1, 2},
  };
  // Sends one message fewer than the limit, going round the kinds of garbage; with a limit of 5, i
  // would run from 0 to 3. The next bad message must then be the one that cuts the peer off.
  for (std::uint32_t i = 0; i + 1 < config_.malformedLimit; ++i)
    logic_.OnReceive(bad, kReliableChannel, garbage[i % garbage.size()], now_ += 10);
  EXPECT_FALSE(out_.disconnected.count(bad));
  logic_.OnReceive(bad, kReliableChannel, garbage[0], now_ += 10);
  ASSERT_TRUE(out_.disconnected.count(bad));
  EXPECT_EQ(out_.disconnected[bad], DisconnectCause::InvalidData);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "too much bad data"));

  // The room still serves the others.
  Send(good, SetProperties{kRoomActor, [] {
                             PropertyTable t;
                             t.Set("phase", std::uint8_t{1});
                             return t;
                           }()});
  // The writer gets its own change back, so one message to good proves that the room still handles
  // requests.
  EXPECT_EQ(out_.All<PropertiesChanged>(good).size(), 1u);
  EXPECT_FALSE(out_.disconnected.count(good));
}

TEST_F(ServerLogicTest, OversizedMessageIsNotRelayed) {
  const PeerId a = InRoom("r"), b = InRoom("r");
  // The text alone is as long as the limit, so the op code and other fields take the encoded
  // message over it.
  RaiseEvent big{4, std::string(config_.maxMessageBytes, 'x'), ReceiverGroup::Others, {}, CacheOp::None};
  Send(a, big);
  EXPECT_TRUE(out_.All<EventRaised>(b).empty());
  EXPECT_FALSE(out_.disconnected.count(a));  // one is a fault, not yet a reason to cut off
}

TEST_F(ServerLogicTest, RandomBytesBehindEveryOpCodeNeverHurt) {
  LogCapture quiet;
  config_.malformedLimit = 1000000;  // keep the peer to throw everything at the server
  // A second logic is built after the limit is raised, and the fixture's own logic_ takes no part.
  // It shares out_, so peers and clock are handled by hand here.
  ServerLogic logic(config_, out_);
  std::mt19937 random(3);
  for (PeerId peer = 1; peer <= 3; ++peer) {
    logic.OnConnect(peer, 0);
    logic.OnReceive(peer, kReliableChannel, EncodeMessage(Hello{kProtocolVersion, "app", "1", "p", ""}), 0);
  }
  logic.OnReceive(1, kReliableChannel, EncodeMessage(CreateRoom{"x", {}}), 0);
  logic.OnReceive(2, kReliableChannel, EncodeMessage(JoinRoom{"x"}), 0);
  std::uint32_t now = 0;
  for (int op = 1; op <= static_cast<int>(OpCode::JoinOrCreateRoom); ++op)
    for (int i = 0; i < 300; ++i) {
      // Lengths run from 1 to 64, so there is room for the op code that replaces the first byte.
      std::vector<std::uint8_t> bytes(1 + random() % 64);
      bytes[0] = static_cast<std::uint8_t>(op);
      for (std::size_t k = 1; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(random());
      const std::uint8_t channel = op == static_cast<int>(OpCode::StreamUpdate) ? kStreamChannel : kReliableChannel;
      // The three peers take turns and the clock moves 10 ms a message, so each sends one every 30
      // ms, about 33 a second. That stays under the limit of 50, which would otherwise cut them
      // off before the later op codes.
      logic.OnReceive(static_cast<PeerId>(1 + i % 3), channel, bytes, now += 10);
      if (i % 50 == 0) logic.Tick(now);
    }
  EXPECT_GT(logic.MalformedCount(), 0u);
  // Random bytes can happen to form a valid request, so rooms may appear, but not beyond the
  // limit.
  EXPECT_LE(logic.RoomCount(), config_.maxRooms);
}

TEST_F(ServerLogicTest, WhatRoomsHoldIsCountedBackToNothing) {
  const PeerId a = CreateWithTtl("held", 1000);
  for (int i = 0; i < 5; ++i) {
    const PeerId p = InRoom("held");
    PropertyTable mine;
    mine.Set("Kills", std::int32_t{i});
    const std::int32_t actor = out_.All<JoinedRoom>(p)[0].actor;
    Send(p, SetProperties{actor, mine});
    Send(p, Instantiate{actor * kViewsPerActor + 1, "player", {}, {}, 0, {}});
    Send(p, RaiseEvent{3, "cached", ReceiverGroup::Others, {}, CacheOp::AddToRoomCache});
    // Both ways out are used: i = 1 and 3 drop their connection and keep a slot for the time to
    // live, while i = 0, 2 and 4 leave for good.
    if (i % 2)
      logic_.OnDisconnect(p, now_);
    else
      Send(p, LeaveRoom{});
  }
  // Without this check, the zero at the end would also pass if nothing had ever been counted.
  EXPECT_GT(logic_.StoredBytes(), 0u);
  // One millisecond past the 1000 ms time to live, so the slots of the dropped players run out.
  logic_.Tick(now_ += 1001);
  // The last player drops rather than leaves, so its own slot has to run out as well before the
  // room can go. That takes the second wait.
  logic_.OnDisconnect(a, now_);
  logic_.Tick(now_ += 1001);
  EXPECT_EQ(logic_.RoomCount(), 0u);
  EXPECT_EQ(logic_.StoredBytes(), 0u);
}

TEST_F(ServerLogicTest, FloodingPeerIsCutOff) {
  const PeerId p = InRoom("r");
  // The clock does not move, so every ping falls in the same instant. The 400 is only a stop in
  // case the cut-off never comes.
  for (int i = 0; i < 400 && !out_.disconnected.count(p); ++i) Send(p, Ping{0});
  ASSERT_TRUE(out_.disconnected.count(p));
  EXPECT_EQ(out_.disconnected[p], DisconnectCause::TooManyMessages);
  // With a limit of 50, at most 100 pings may be answered.
  EXPECT_LE(out_.All<Pong>(p).size(), 2u * config_.maxMessagesPerSecond);
}

TEST_F(ServerLogicTest, HelloComesFirstAndMustMatchTheProtocol) {
  // The peer is connected by hand, because Greeted would send a valid Hello at once.
  logic_.OnConnect(50, now_);
  Send(50, JoinLobby{});
  EXPECT_TRUE(out_.All<LobbyJoined>(50).empty());
  Send(50, Hello{kProtocolVersion + 1, "app", "1", "n", ""});
  EXPECT_EQ(out_.disconnected[50], DisconnectCause::InvalidVersion);
  logic_.OnConnect(51, now_);
  Send(51, Hello{kProtocolVersion, "", "1", "n", ""});
  EXPECT_EQ(out_.disconnected[51], DisconnectCause::InvalidVersion);
}

TEST_F(ServerLogicTest, TokenHolderTakesOverASlotStillThoughtConnected) {
  const PeerId a = CreateWithTtl("take", 1000);
  const PeerId old = InRoom("take", "user-b");
  const std::string token = out_.All<JoinedRoom>(old)[0].rejoinToken;
  // The client timed out on its side; the server has not noticed yet.
  const PeerId fresh = Greeted("user-b");
  Send(fresh, RejoinRoom{"take", token});
  ASSERT_EQ(out_.All<JoinedRoom>(fresh).size(), 1u);
  EXPECT_EQ(out_.All<JoinedRoom>(fresh)[0].actor, 2);
  EXPECT_EQ(out_.disconnected[old], DisconnectCause::DisconnectByServerLogic);
  // The slot now belongs to the new peer, so the old one's disconnect must not free it or mark it
  // inactive. The event that still reaches fresh shows this.
  logic_.OnDisconnect(old, now_);  // the old peer going later changes nothing
  Send(a, RaiseEvent{4, std::int32_t{1}, ReceiverGroup::Others, {}, CacheOp::None});
  EXPECT_EQ(out_.All<EventRaised>(fresh).size(), 1u);
}

TEST(ServerLogicLimits, PeersOverTheLimitAreToldTheServerIsFull) {
  ServerConfig config;
  config.maxPeers = 1;
  RecordingOutbox out;
  ServerLogic logic(config, out);
  logic.OnConnect(1, 0);
  // The refusal comes on connecting, before any Hello, and the peer already there is left alone.
  logic.OnConnect(2, 0);
  EXPECT_FALSE(out.disconnected.count(1));
  EXPECT_EQ(out.disconnected[2], DisconnectCause::MaxCcuReached);
}

TEST_F(ServerLogicTest, DroppedPlayerKeepsSlotUntilTimeToLive) {
  const PeerId a = CreateWithTtl("ttl", 1000);
  const PeerId b = InRoom("ttl", "user-b");
  const std::string token = out_.All<JoinedRoom>(b)[0].rejoinToken;
  EXPECT_GE(token.size(), 32u);
  // A dropped connection, unlike LeaveRoom, keeps the slot, so a is told that the player became
  // inactive.
  logic_.OnDisconnect(b, now_);
  ASSERT_EQ(out_.All<PlayerLeft>(a).size(), 1u);
  EXPECT_TRUE(out_.All<PlayerLeft>(a)[0].becameInactive);

  const PeerId wrong = Greeted("user-b");
  // The user id is right here, so the refusal shows that it does not open the slot without the
  // token.
  Send(wrong, RejoinRoom{"ttl", "not-the-token"});
  EXPECT_EQ(Failures(wrong), (std::vector<ErrorCode>{ErrorCode::RejoinRefused}));

  const PeerId back = Greeted("user-b");
  Send(back, RejoinRoom{"ttl", token});
  ASSERT_EQ(out_.All<JoinedRoom>(back).size(), 1u);
  EXPECT_EQ(out_.All<JoinedRoom>(back)[0].actor, 2);

  logic_.OnDisconnect(back, now_);
  // The time to live counts from the second drop, and 1001 ms is just past it. The same token that
  // worked before is now refused, and since a is still in the room, the cause is the lost slot and
  // not a lost room.
  logic_.Tick(now_ += 1001);
  const PeerId late = Greeted("user-b");
  Send(late, RejoinRoom{"ttl", token});
  EXPECT_EQ(Failures(late), (std::vector<ErrorCode>{ErrorCode::RejoinRefused}));
}

}  // namespace
}  // namespace brimhold::server
