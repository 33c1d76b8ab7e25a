#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "server/config.h"
#include "server/registry_maker.h"

namespace brimhold {
class ClientContext;
class LogSink;
}  // namespace brimhold

namespace brimhold::server {

class RoomServer;
class RoomGuardFactory;

// The room server running in this process, on loopback: what the game uses when no server
// is configured, and what tests and the bot runner connect to.
// Started, it runs on its own thread on a steady clock; the server thread owns everything
// of the server and only Port() is read from outside. Driven, it has no thread: it reads
// the caller's clock and moves only in Step(), so a test that steps it with its clients
// sees the same exchange however busy the machine is.
class EmbeddedServer {
public:
  // Starts on 127.0.0.1 and a free port (config.port is ignored). Null when it cannot
  // listen; *error says why.
  // guards: makes each room's game-rules guard (none: no guard).
  static std::unique_ptr<EmbeddedServer> Start(ServerConfig config, std::string* error = nullptr,
                                               std::shared_ptr<RoomGuardFactory> guards = {});
  static std::unique_ptr<EmbeddedServer> Start() { return Start(ServerConfig{}); }
  // As Start, but driven: server time is seconds() in milliseconds.
  // registry: shares the lobby through the registry it makes (see RoomServer).
  static std::unique_ptr<EmbeddedServer> StartDriven(ServerConfig config, std::function<double()> seconds,
                                                     std::string* error = nullptr,
                                                     std::shared_ptr<RoomGuardFactory> guards = {},
                                                     RegistryMaker registry = {});
  ~EmbeddedServer();
  EmbeddedServer(const EmbeddedServer&) = delete;
  EmbeddedServer& operator=(const EmbeddedServer&) = delete;

  const std::string& Host() const { return host_; }
  std::uint16_t Port() const { return port_; }
  // CPU time the server thread has used so far, in seconds (for measurements).
  double CpuSeconds() const;
  // Driven only: handles the traffic that has arrived, then ticks the rooms once.
  void Step();
  // Driven only: takes no new rooms or joins from now on (see RoomServer::BeginDrain).
  void Drain();
  // Driven only: what the rooms' guards found, by rule, and the server's own log.
  const std::map<std::string, std::uint64_t>& GuardFindings() const;
  LogSink& Log();
  // Driven only: the context the server logs to as it steps (null otherwise).
  ClientContext* DrivenContext() const { return drivenContext_.get(); }

private:
  EmbeddedServer() = default;
  static std::unique_ptr<EmbeddedServer> Listen(ServerConfig config, std::function<std::uint32_t()> clock,
                                                std::string* error, std::shared_ptr<RoomGuardFactory> guards,
                                                RegistryMaker registry = {});

  std::string host_ = "127.0.0.1";
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::unique_ptr<RoomServer> server_;
  std::thread thread_;
  std::unique_ptr<ClientContext> drivenContext_;  // the server's log, while driven
};

}  // namespace brimhold::server
