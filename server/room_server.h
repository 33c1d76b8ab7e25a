#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/config.h"
#include "server/metrics.h"
#include "server/metrics_endpoint.h"
#include "server/registry.h"
#include "server/server_logic.h"
#include "server/transport.h"

namespace brimhold::server {

// What the process's signals asked of the server, set from a signal handler.
struct ServerSignals {
  std::atomic<bool> drain{false};            // take no new rooms or joins; let the rooms finish
  std::atomic<bool> exitWhenDrained{false};  // and stop once they have
  std::atomic<bool> stop{false};             // stop at once
  std::atomic<bool> reload{false};           // re-read the config file
};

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

  // Binds the port and logs "brimhold-server listening on port N (region R)"; serves the
  // metrics when the config names an address for them.
  bool Start(std::string* error);
  std::uint16_t Port() const { return transport_.Port(); }

  // Waits up to waitMs for traffic, handles it, and ticks the rooms when a tick is due.
  void Step(std::uint32_t waitMs);
  // Handles the traffic that has arrived, then ticks the rooms whatever the clock says:
  // one step of a server that its caller drives.
  void StepAndTick();
  // Steps until stop is set, then tells every peer the server shuts down.
  void Run(const std::atomic<bool>& stop);
  // Acts on what the signals asked; false once the server should stop stepping.
  bool KeepServing(ServerSignals& signals);
  void Shutdown();

  // Takes no new rooms or joins, tells the shared lobby so, and lets the running rooms play
  // until they empty or the config's drain limit passes; then the rest are told it shuts down.
  void BeginDrain();
  bool Draining() const { return drainUntilMs_.has_value(); }
  // Draining, and no player is left (or the limit has passed and they were told).
  bool Drained();
  // Re-reads the config file (what the command line said applied over it again); null:
  // the config cannot be read again.
  using ConfigReader = std::function<std::optional<ServerConfig>(std::string* error)>;
  void SetConfigReader(ConfigReader read) { readConfig_ = std::move(read); }
  // The live keys take their new values at once, each logged with its old and new value;
  // the others are logged as needing a restart. A file that cannot be read changes nothing.
  bool Reload();
  // Bots this process hosts, for the metrics.
  void SetHostedBots(std::size_t bots) { hostedBots_ = bots; }
  // The port the metrics are served on; 0: none.
  std::uint16_t MetricsPort() const { return endpoint_ ? endpoint_->Port() : 0; }

  std::uint32_t NowMs() const { return clock_(); }
  const ServerLogic& Logic() const { return logic_; }
  const EnetTransport& Transport() const { return transport_; }

private:
  bool StartRegistry(std::string* error);
  void Tick();
  void LogMetrics();
  void PublishMetrics(std::uint32_t now);
  std::string Unhealthy(std::uint32_t now);

  ServerConfig config_;
  Clock clock_;
  std::shared_ptr<RoomGuardFactory> guards_;
  RegistryMaker makeRegistry_;
  std::unique_ptr<RoomRegistry> registry_;  // outlives the lobbies that publish to it
  EnetTransport transport_;
  ServerLogic logic_;
  std::uint32_t nextTickMs_ = 0;
  std::uint32_t nextMetricsMs_ = 0;
  std::unique_ptr<MetricsEndpoint> endpoint_;
  ServerMetrics metrics_;  // the histograms, kept between publishes
  std::uint32_t nextPublishMs_ = 0;
  std::size_t hostedBots_ = 0;
  std::optional<std::uint32_t> drainUntilMs_;
  std::optional<std::uint32_t> unreachableSinceMs_;
  bool toldShutdown_ = false;
  ConfigReader readConfig_;
};

}  // namespace brimhold::server
