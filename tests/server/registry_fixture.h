#pragma once

// Three room servers sharing one lobby through a real redis-server on a free loopback port
// (useCluster_ set: a three-node Redis Cluster, each process starting at another node;
// memory_ set: one in-memory store), stepped in turn with their clients on the
// test's thread. Redis keeps its own (real) time, so each step lets a millisecond pass and
// every wait is a bounded count of steps.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net_test_support.h"
#include "server/raw_peer.h"
#include "server/redis_cluster.h"
#include "server/redis_process.h"
#include "server/registry_memory.h"

namespace brimhold::testing {

class RegistryFixture : public NetFixture {
protected:
  static constexpr int kServers = 3;
  static constexpr std::uint32_t kExpiryMs = 1500;

  void SetUp() override {
    if (memory_) {
      for (int i = 0; i < kServers; ++i) StartProcess(i);
      return;
    }
    if (!RedisProcess::Available()) GTEST_SKIP() << "redis-server is not installed (scripts/install-deps.sh)";
    if (useCluster_) {
      cluster_ = std::make_unique<RedisCluster>();
      ASSERT_TRUE(cluster_->Ready()) << "the Redis Cluster did not form";
    } else {
      redis_ = std::make_unique<RedisProcess>(redisOptions_);
      ASSERT_TRUE(redis_->Ready()) << "redis-server did not start";
    }
    for (int i = 0; i < kServers; ++i) StartProcess(i);
  }
  void TearDown() override {
    raw_.clear();
    clients_.clear();
    others_.clear();
    server_.reset();
    redis_.reset();
    cluster_.reset();
  }

  server::ServerConfig RegistryConfig(int index) const {
    server::ServerConfig config = TestConfig();
    if (redis_) config.registry = redis_->Url();
    if (cluster_) config.registry = cluster_->Url(index);
    if (configure_) configure_(config);
    config.registryExpiryMs = kExpiryMs;
    return config;
  }
  void StartProcess(int index) {
    ContextScope scope(startContext_);  // what a server logs while it starts
    std::string error;
    server::RegistryMaker maker;
    if (memory_)
      maker = [this](const std::string& address) {
        return std::make_unique<server::MemoryRegistry>(store_, address, server::TimingFor(kExpiryMs));
      };
    auto started = server::EmbeddedServer::StartDriven(
        RegistryConfig(index), [this] { return clock_; }, &error, {}, maker);
    ASSERT_TRUE(started) << error;
    if (index == 0)
      server_ = std::move(started);
    else
      others_.push_back(std::move(started));
  }
  server::EmbeddedServer& Process(int index) { return index == 0 ? *server_ : *others_.at(index - 1); }
  // Ends a process at once, as a crash would, but for the goodbye to its clients.
  void Kill(int index) { others_.at(index - 1).reset(); }

  void AfterStep() override {
    for (auto& other : others_)
      if (other) other->Step();
    for (auto& peer : raw_) peer->Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  TestClient& ConnectedTo(int index, const std::string& name, const std::string& version = "test") {
    TestClient& c = AddClient(name);
    ServerSettings settings = Settings(version);
    settings.Port = Process(index).Port();
    c.With([&](NetworkService& n) {
      n.SetUserId(name);
      return n.ConnectUsingSettings(settings);
    });
    EXPECT_TRUE(StepUntil([&] { return c.net->InLobby(); })) << name << " did not reach the lobby";
    return c;
  }
  TestClient& CreatedOn(int index, const std::string& name, const std::string& room) {
    TestClient& c = ConnectedTo(index, name);
    c.With([&](NetworkService& n) { return n.CreateRoom(room, {}); });
    EXPECT_TRUE(StepUntil([&] { return c.net->InRoom(); })) << name << " did not create " << room;
    return c;
  }
  static bool Lists(const TestClient& c, const std::string& room) {
    for (const RoomListing& listing : c.net->RoomList())
      if (listing.Name == room) return true;
    return false;
  }
  static int Count(const TestClient& c, const std::string& callback) {
    int count = 0;
    for (const auto& entry : c.recorder.log) count += entry == callback;
    return count;
  }

  // A raw client of one process, greeted as userId.
  RawPeer& RawOn(int index, const std::string& userId) {
    raw_.push_back(RawPeer::Connect(Process(index).Port()));
    RawPeer& peer = *raw_.back();
    EXPECT_TRUE(StepUntil([&] { return peer.Connected(); }));
    peer.Send(protocol::Hello{protocol::kProtocolVersion, "brimhold-test", "test", userId, userId});
    EXPECT_TRUE(StepUntil([&] { return !peer.All<protocol::Welcome>().empty(); }));
    return peer;
  }

  bool memory_ = false;
  bool useCluster_ = false;
  std::vector<std::string> redisOptions_;                 // of the single redis-server
  std::function<void(server::ServerConfig&)> configure_;  // more settings for every process
  std::shared_ptr<server::MemoryRegistry::Store> store_ = server::MemoryRegistry::NewStore();
  ClientContext startContext_{"servers"};
  std::unique_ptr<RedisProcess> redis_;
  std::unique_ptr<RedisCluster> cluster_;
  std::vector<std::unique_ptr<server::EmbeddedServer>> others_;
  std::vector<std::unique_ptr<RawPeer>> raw_;
};

}  // namespace brimhold::testing
