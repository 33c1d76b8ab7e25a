#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/config.h"
#include "server/registry.h"
#include "server/server_logic.h"
#include "server/transport.h"

namespace brimhold::server {

// The room server: ENet transport, room logic and its clock, stepped by one thread.
class RoomServer {
public:
  // Server time in milliseconds, wrapping at 32 bits.
  using Clock = std::function<std::uint32_t()>;
  // Without a clock the server counts milliseconds since it was made. guards: makes each
  // room's game-rules guard (none: no guard).
  // registry: makes the registry the lobby is shared through; none: the config's Redis
  // registry, if it names one.
  explicit RoomServer(ServerConfig config, Clock clock = {}, std::shared_ptr<RoomGuardFactory> guards = {},
                      RegistryMaker registry = {});

  // Binds the port and logs "brimhold-server listening on port N (region R)".
  bool Start(std::string* error);
  std::uint16_t Port() const { return transport_.Port(); }

  // Waits up to waitMs for traffic, handles it, and ticks the rooms when a tick is due.
  void Step(std::uint32_t waitMs);
  // Handles the traffic that has arrived, then ticks the rooms whatever the clock says:
  // one step of a server that its caller drives.
  void StepAndTick();
  // Steps until stop is set, then tells every peer the server shuts down.
  void Run(const std::atomic<bool>& stop);
  void Shutdown();

  std::uint32_t NowMs() const { return clock_(); }
  const ServerLogic& Logic() const { return logic_; }
  const EnetTransport& Transport() const { return transport_; }

private:
  bool StartRegistry(std::string* error);
  void Tick();
  void LogMetrics();

  ServerConfig config_;
  Clock clock_;
  std::shared_ptr<RoomGuardFactory> guards_;
  RegistryMaker makeRegistry_;
  std::unique_ptr<RoomRegistry> registry_;  // outlives the lobbies that publish to it
  EnetTransport transport_;
  ServerLogic logic_;
  std::uint32_t nextTickMs_ = 0;
  std::uint32_t nextMetricsMs_ = 0;
};

}  // namespace brimhold::server
