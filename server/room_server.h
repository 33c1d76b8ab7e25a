#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "server/config.h"
#include "server/server_logic.h"
#include "server/transport.h"

namespace brimhold::server {

// The room server: ENet transport, room logic and its clock, stepped by one thread.
class RoomServer {
public:
  explicit RoomServer(ServerConfig config);

  // Binds the port and logs "brimhold-server listening on port N (region R)".
  bool Start(std::string* error);
  std::uint16_t Port() const { return transport_.Port(); }

  // Waits up to waitMs for traffic, handles it, and ticks the rooms when a tick is due.
  void Step(std::uint32_t waitMs);
  // Steps until stop is set, then tells every peer the server shuts down.
  void Run(const std::atomic<bool>& stop);
  void Shutdown();

  // Server time: milliseconds since start, wrapping at 32 bits.
  std::uint32_t NowMs() const;
  const ServerLogic& Logic() const { return logic_; }
  const EnetTransport& Transport() const { return transport_; }

private:
  ServerConfig config_;
  EnetTransport transport_;
  ServerLogic logic_;
  std::chrono::steady_clock::time_point start_;
  std::uint32_t nextTickMs_ = 0;
};

}  // namespace brimhold::server
