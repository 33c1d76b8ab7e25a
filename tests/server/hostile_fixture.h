#pragma once

// A real server on loopback, honest client contexts, and hostile peers that speak the
// protocol by hand. Every wait is on a condition.

#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net_test_support.h"
#include "server/raw_peer.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace brimhold::testing {

class HostileFixture : public NetFixture {
protected:
  void TearDown() override {
    raw_.clear();
    NetFixture::TearDown();
  }

  // ENet times out a vanished peer, retransmits and gives up on handshakes on its own
  // clock, which only real time moves: each step lets a millisecond pass. Waits stay
  // bounded by a count of steps, as elsewhere.
  void AfterStep() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

  // Steps the honest clients and pumps the raw peers until done() holds.
  bool Until(const std::function<bool()>& done, int maxSteps = 3000) {
    return StepUntil(
        [&] {
          for (auto& peer : raw_) peer->Pump();
          return done();
        },
        maxSteps);
  }
  void Pause(int steps = 30) {
    Until([] { return false; }, steps);
  }

  // A raw peer connected (not greeted) from a local address.
  RawPeer& Raw(const char* from = "127.0.0.1") {
    raw_.push_back(RawPeer::Connect(server_->Port(), from));
    RawPeer& peer = *raw_.back();
    EXPECT_TRUE(Until([&] { return peer.Connected(); })) << "no connection from " << from;
    return peer;
  }

  // A hostile client greeted in the honest clients' application and version.
  RawPeer& Hostile(const std::string& name, const std::string& userId = "", const char* from = "127.0.0.1") {
    RawPeer& peer = Raw(from);
    peer.Send(protocol::Hello{protocol::kProtocolVersion, "brimhold-test", "test", name, userId});
    EXPECT_TRUE(Until([&] { return !peer.All<protocol::Welcome>().empty(); })) << name << " was not greeted";
    return peer;
  }

  RawPeer& HostileIn(const std::string& room, const std::string& name, const std::string& userId = "") {
    RawPeer& peer = Hostile(name, userId);
    peer.Send(protocol::JoinRoom{room});
    EXPECT_TRUE(Until([&] { return !peer.All<protocol::JoinedRoom>().empty(); })) << name << " did not join";
    return peer;
  }

  // The refusals a raw peer got for one request, waited for.
  std::vector<protocol::OpFailed> RefusalsOf(RawPeer& peer, protocol::OpCode op, std::size_t count = 1) {
    Until([&] { return peer.Refusals(op).size() >= count; });
    return peer.Refusals(op);
  }

  // An event from one honest client reaches the other: the room still serves them.
  void ExpectTalking(TestClient& from, TestClient& to) {
    const std::int32_t marker = ++marker_;
    from.With([&](NetworkService& n) {
      return n.RaiseEvent(4, marker, RaiseEventOptions{ReceiverGroup::Others, {}, EventCaching::DoNotCache});
    });
    EXPECT_TRUE(Until([&] {
      return !to.recorder.events.empty() && to.recorder.events.back().payload == Value(marker);
    })) << "the honest players stopped hearing each other";
  }

  // Heap bytes in use in this process (server and clients together); what was freed does
  // not count, however the allocator keeps it.
  static std::size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
  }

  std::vector<std::unique_ptr<RawPeer>> raw_;
  std::int32_t marker_ = 0;
};

}  // namespace brimhold::testing
