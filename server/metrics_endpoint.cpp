/*
 * Serves the last published metrics and a health state over HTTP. Start binds the port on the
 * calling thread and then hands the listening to a second thread, whose handlers read what Publish
 * stored. One mutex guards the figures and the health text. The destructor stops the server and
 * waits for its thread.
 */
#include "server/metrics_endpoint.h"

#include <httplib.h>

#include <charconv>
#include <chrono>

namespace brimhold::server {

bool ParseListenAddress(const std::string& where, std::string& host, std::uint16_t& port) {
  // The last colon is the separator, since an IPv6 host has colons of its own: "[::1]:9100" gives
  // host "::1", with the brackets removed, and port 9100. ":9100" and "9100" both give 127.0.0.1.
  const auto colon = where.rfind(':');
  host = colon == std::string::npos || colon == 0 ? "127.0.0.1" : where.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string digits = colon == std::string::npos ? where : where.substr(colon + 1);
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must use up all the digits: "host:", "91x" and 70000 are refused. port is left
  // alone then, but host has already been set.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

MetricsEndpoint::MetricsEndpoint() : http_(std::make_unique<httplib::Server>()) {
  http_->Get("/metrics", [this](const httplib::Request&, httplib::Response& response) {
    ServerMetrics copy;
    {
      // Only the copy is made under the lock; rendering happens outside it, so a slow scrape
      // doesn't hold up Publish.
      std::lock_guard lock(mutex_);
      copy = metrics_;
    }
    response.set_content(RenderMetrics(copy), "text/plain; version=0.0.4; charset=utf-8");
  });
  http_->Get("/healthz", [this](const httplib::Request&, httplib::Response& response) {
    std::string why;
    {
      std::lock_guard lock(mutex_);
      // Until the first Publish this holds the initial "starting", so the answer is 503.
      why = unhealthy_;
    }
    response.status = why.empty() ? 200 : 503;
    response.set_content(why.empty() ? "serving\n" : why + "\n", "text/plain");
  });
}

MetricsEndpoint::~MetricsEndpoint() {
  http_->stop();
  // The thread uses http_, so it must end before the members go. It isn't joinable if Start failed
  // or was never called.
  if (thread_.joinable()) thread_.join();
}

bool MetricsEndpoint::Start(const std::string& where, std::string* error) {
  std::string host;
  std::uint16_t port = 0;
  if (!ParseListenAddress(where, host, port)) {
    if (error) *error = "--metrics takes [ADDRESS:]PORT, got " + where;
    return false;
  }
  // Binding here, not on the thread, lets the caller learn of a port in use.
  const int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  if (bound <= 0) {
    if (error) *error = "cannot serve metrics on " + host + ":" + std::to_string(port);
    return false;
  }
  port_ = static_cast<std::uint16_t>(bound);
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // A stop before the thread listens would be lost and the join would wait for ever.
  for (int i = 0; i < 5000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void MetricsEndpoint::Publish(ServerMetrics metrics, std::string unhealthy) {
  std::lock_guard lock(mutex_);
  // The old figures end up in the parameter, which is destroyed after the lock is released.
  std::swap(metrics_, metrics);
  unhealthy_ = std::move(unhealthy);
}

}  // namespace brimhold::server
