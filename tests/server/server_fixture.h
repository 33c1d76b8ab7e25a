#pragma once

// A room server on loopback whose clock the test moves, stepped by the test's own thread,
// with raw peers and its metrics served on a free loopback port. Every wait is on a
// condition, bounded by a count of steps.

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/context/client_context.h"
#include "server/raw_peer.h"
#include "server/room_server.h"

namespace brimhold::testing {

class ServerFixture {
public:
  explicit ServerFixture(server::ServerConfig config = {}, server::RegistryMaker registry = {}) : context_("server") {
    config.port = 0;
    config.metricsAddress = "127.0.0.1:0";
    config.guard = server::GuardMode::Off;
    ContextScope scope(context_);
    server_ = std::make_unique<server::RoomServer>(
        config, [this] { return now_.load(); }, nullptr, std::move(registry));
    std::string error;
    started_ = server_->Start(&error);
    EXPECT_TRUE(started_) << error;
  }
  ~ServerFixture() {
    ContextScope scope(context_);
    server_->Shutdown();
  }

  server::RoomServer& Server() { return *server_; }
  // In the server's log context, as its own thread would.
  template <class F> auto AsServer(F&& act) {
    ContextScope scope(context_);
    return act(*server_);
  }
  bool KeepServing(server::ServerSignals& signals) {
    return AsServer([&](server::RoomServer& s) { return s.KeepServing(signals); });
  }
  bool Drained() {
    return AsServer([](server::RoomServer& s) { return s.Drained(); });
  }
  void Advance(std::uint32_t ms) { now_ += ms; }
  void Step() {
    ContextScope scope(context_);
    server_->StepAndTick();
    for (auto& peer : peers_) peer->Pump();
  }
  bool Until(const std::function<bool()>& done, int maxSteps = 3000) {
    for (int i = 0; i < maxSteps; ++i) {
      Step();
      if (done()) return true;
    }
    return false;
  }

  RawPeer& Greeted(const std::string& name) {
    peers_.push_back(RawPeer::Connect(server_->Port()));
    RawPeer& peer = *peers_.back();
    EXPECT_TRUE(Until([&] { return peer.Connected(); }));
    peer.Send(protocol::Hello{protocol::kProtocolVersion, "brimhold-test", "test", name, name});
    EXPECT_TRUE(Until([&] { return !peer.All<protocol::Welcome>().empty(); })) << name << " was not greeted";
    return peer;
  }
  RawPeer& InRoom(const std::string& room, const std::string& name, bool create) {
    RawPeer& peer = Greeted(name);
    if (create)
      peer.Send(protocol::CreateRoom{room, {}});
    else
      peer.Send(protocol::JoinRoom{room});
    EXPECT_TRUE(Until([&] { return !peer.All<protocol::JoinedRoom>().empty(); })) << name << " did not join";
    return peer;
  }
  std::vector<protocol::OpFailed> RefusalsOf(RawPeer& peer, protocol::OpCode op) {
    Until([&] { return !peer.Refusals(op).empty(); });
    return peer.Refusals(op);
  }

  // What the metrics endpoint answers now (the server publishes once a second of its clock).
  httplib::Result Get(const std::string& path) {
    httplib::Client client("127.0.0.1", server_->MetricsPort());
    return client.Get(path);
  }
  void Publish() {
    Advance(1000);
    Step();
  }

private:
  ClientContext context_;
  std::atomic<std::uint32_t> now_{1};
  std::unique_ptr<server::RoomServer> server_;
  std::vector<std::unique_ptr<RawPeer>> peers_;
  bool started_ = false;
};

}  // namespace brimhold::testing
