#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "server/config.h"

namespace brimhold::server {

class RoomServer;

// The room server running in this process, on loopback, on its own thread: what the game
// uses when no server is configured, and what tests and the bot runner connect to.
// The server thread owns everything of the server; only Port() is read from outside.
class EmbeddedServer {
public:
  // Starts on 127.0.0.1 and a free port (config.port is ignored). Null when it cannot
  // listen; *error says why.
  static std::unique_ptr<EmbeddedServer> Start(ServerConfig config, std::string* error = nullptr);
  static std::unique_ptr<EmbeddedServer> Start() { return Start(ServerConfig{}); }
  ~EmbeddedServer();
  EmbeddedServer(const EmbeddedServer&) = delete;
  EmbeddedServer& operator=(const EmbeddedServer&) = delete;

  const std::string& Host() const { return host_; }
  std::uint16_t Port() const { return port_; }
  // CPU time the server thread has used so far, in seconds (for measurements).
  double CpuSeconds() const;

private:
  EmbeddedServer() = default;

  std::string host_ = "127.0.0.1";
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::unique_ptr<RoomServer> server_;
  std::thread thread_;
};

}  // namespace brimhold::server
