#pragma once

// A three-node Redis Cluster for tests: three redis-server children on free loopback ports,
// the slots split in three, every node told of the others, ready once each says so.

#include <memory>
#include <string>
#include <vector>

#include "server/redis_link.h"
#include "server/redis_process.h"

namespace brimhold::testing {

class RedisCluster {
public:
  static constexpr int kNodes = 3;

  RedisCluster() {
    for (int i = 0; i < kNodes; ++i) {
      const std::uint16_t port = FreeNodePort();
      nodes_.push_back(std::make_unique<RedisProcess>(
          std::vector<std::string>{"--cluster-enabled", "yes", "--cluster-config-file",
                                   "nodes-" + std::to_string(port) + ".conf", "--cluster-node-timeout", "2000"},
          port));
      if (!nodes_.back()->Ready()) return;
    }
    ready_ = Form();
  }

  bool Ready() const { return ready_; }
  // The URL of one node: a client may start at any of them.
  std::string Url(int node) const { return "redis://127.0.0.1:" + std::to_string(nodes_.at(node)->Port()); }

  // Runs one command on a node; nothing when it fails.
  std::optional<server::RedisReply> Command(int node, const server::RedisCommand& command) const {
    std::string why;
    auto link = server::RedisLink::Open({"127.0.0.1", nodes_.at(node)->Port(), false}, {}, 0, why);
    if (!link) return std::nullopt;
    auto replies = link->Run({command}, why);
    if (!replies) return std::nullopt;
    return replies->front();
  }

private:
  // A node also listens on its port + 10000 for the other nodes.
  static std::uint16_t FreeNodePort() {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      const std::uint16_t port = RedisProcess::FreePort();
      if (port < 55000 && Bindable(port + 10000)) return port;
    }
    return 0;
  }
  static bool Bindable(std::uint16_t port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return bound;
  }

  bool Form() {
    const int slots = 16384;
    for (int i = 0; i < kNodes; ++i) {
      const auto added = Command(i, {"CLUSTER", "ADDSLOTSRANGE", std::to_string(slots * i / kNodes),
                                     std::to_string(slots * (i + 1) / kNodes - 1)});
      if (!added || added->IsError()) return false;
    }
    for (int i = 1; i < kNodes; ++i)
      if (!Command(0, {"CLUSTER", "MEET", "127.0.0.1", std::to_string(nodes_[i]->Port())})) return false;
    // Up to ten seconds for every node to see every slot served.
    for (int attempt = 0; attempt < 1000; ++attempt) {
      bool allOk = true;
      for (int i = 0; i < kNodes && allOk; ++i) {
        const auto info = Command(i, {"CLUSTER", "INFO"});
        allOk = info && info->text.find("cluster_state:ok") != std::string::npos &&
                info->text.find("cluster_known_nodes:3") != std::string::npos;
      }
      if (allOk) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::vector<std::unique_ptr<RedisProcess>> nodes_;
  bool ready_ = false;
};

}  // namespace brimhold::testing
