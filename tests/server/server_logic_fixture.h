/*
 * Lets a test play any number of network peers against one ServerLogic. Messages are encoded and
 * handed in as if they had just arrived, and the answers are read back from the outbox, decoded by
 * type. Nothing here clears the outbox, so counts cover everything a peer was sent since the test
 * began. The clock stands still until a test moves now_, and Tick runs only when a test calls it.
 */
#pragma once

// The room logic without sockets: a recording outbox stands in for ENet.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/server_logic.h"

namespace brimhold::server {

using namespace protocol;

class RecordingOutbox : public Outbox {
public:
  struct Datagram {
    std::uint8_t channel;
    std::vector<std::uint8_t> bytes;
    OpCode op() const { return static_cast<OpCode>(bytes.at(0)); }
  };
  void Send(PeerId peer, std::uint8_t channel, std::vector<std::uint8_t> bytes) override {
    sent[peer].push_back({channel, std::move(bytes)});
  }
  // This only records the cause. The logic hears of the peer going when a test calls OnDisconnect
  // itself.
  void Disconnect(PeerId peer, DisconnectCause cause) override { disconnected[peer] = cause; }

  template <class M> std::vector<M> All(PeerId peer) const {
    std::vector<M> out;
    if (!sent.count(peer)) return out;
    // Keeps sending order. A message that fails to decode fails the test but is still added, so
    // the count stays right.
    for (const Datagram& d : sent.at(peer))
      if (d.op() == M::kOp) {
        M m;
        EXPECT_TRUE(DecodeMessage(d.bytes, m));
        out.push_back(std::move(m));
      }
    return out;
  }
  std::map<PeerId, std::vector<Datagram>> sent;
  std::map<PeerId, DisconnectCause> disconnected;
};

class ServerLogicTest : public ::testing::Test {
protected:
  ServerLogicTest() : logic_(config_, out_) {}

  static ServerConfig MakeConfig() {
    // Low limits let a test reach them in a few messages: the third object or fourth cached event
    // is already too many.
    ServerConfig c;
    c.maxObjectsPerActor = 2;
    c.maxCachedEventsPerRoom = 3;
    c.maxMessagesPerSecond = 50;
    return c;
  }

  template <class M> void Send(PeerId peer, const M& m) {
    const std::uint8_t channel = M::kOp == OpCode::StreamUpdate ? kStreamChannel : kReliableChannel;
    logic_.OnReceive(peer, channel, EncodeMessage(m), now_);
  }
  PeerId Greeted(const std::string& userId = "") {
    const PeerId peer = next_++;
    logic_.OnConnect(peer, now_);
    Send(peer, Hello{kProtocolVersion, "app", "1", "p" + std::to_string(peer), userId});
    return peer;
  }
  PeerId InRoom(const std::string& room, const std::string& userId = "") {
    const PeerId peer = Greeted(userId);
    // The first use of a name creates the room and later uses join it, so the first caller becomes
    // actor 1.
    if (rooms_.insert(room).second)
      Send(peer, CreateRoom{room, {}});
    else
      Send(peer, JoinRoom{room});
    EXPECT_EQ(out_.All<JoinedRoom>(peer).size(), 1u);
    return peer;
  }
  PeerId CreateWithTtl(const std::string& room, std::int32_t ttlMs) {
    RoomOptions options;
    options.playerTtlMs = ttlMs;
    const PeerId peer = Greeted();
    Send(peer, CreateRoom{room, options});
    rooms_.insert(room);
    return peer;
  }
  std::vector<ErrorCode> Failures(PeerId peer) {
    std::vector<ErrorCode> codes;
    for (const auto& f : out_.All<OpFailed>(peer)) codes.push_back(f.code);
    return codes;
  }

  // Members are built in this order, and logic_ takes config_ and out_, so both must stay above
  // it.
  ServerConfig config_ = MakeConfig();
  RecordingOutbox out_;
  ServerLogic logic_;
  std::uint32_t now_ = 1000;
  PeerId next_ = 1;
  std::set<std::string> rooms_;
};

}  // namespace brimhold::server
