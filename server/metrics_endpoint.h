#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/metrics.h"

namespace httplib {
class Server;
}

namespace brimhold::server {

// /metrics and /healthz over HTTP on a thread of its own. The server thread publishes a
// copy of its figures; a scrape renders the last copy and never holds the server thread
// longer than the swap.
class MetricsEndpoint {
public:
  MetricsEndpoint();
  ~MetricsEndpoint();
  MetricsEndpoint(const MetricsEndpoint&) = delete;
  MetricsEndpoint& operator=(const MetricsEndpoint&) = delete;

  // where: "HOST:PORT" or ":PORT" / "PORT" (loopback); port 0 takes a free one.
  bool Start(const std::string& where, std::string* error);
  std::uint16_t Port() const { return port_; }
  // unhealthy: why /healthz answers 503; empty: it answers 200.
  void Publish(ServerMetrics metrics, std::string unhealthy);

private:
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::uint16_t port_ = 0;
  std::mutex mutex_;
  ServerMetrics metrics_;
  std::string unhealthy_ = "starting";
};

// Splits "HOST:PORT", ":PORT" or "PORT" (host: loopback); false for anything else.
bool ParseListenAddress(const std::string& where, std::string& host, std::uint16_t& port);

}  // namespace brimhold::server
