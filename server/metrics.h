#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace brimhold::server {

// A Prometheus histogram over fixed bounds in seconds: cumulative counts, a sum and a count.
class Histogram {
public:
  static constexpr std::array<double, 10> kBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 1.0};
  void Observe(double seconds);
  // The observations at or under each bound (the last: all of them).
  const std::array<std::uint64_t, kBounds.size() + 1>& Buckets() const { return buckets_; }
  double Sum() const { return sum_; }
  std::uint64_t Count() const { return buckets_.back(); }

private:
  std::array<std::uint64_t, kBounds.size() + 1> buckets_{};
  double sum_ = 0;
};

// What the server shows on /metrics: counters only grow, the rest are levels at the time
// the server thread published it.
struct ServerMetrics {
  std::size_t players = 0;  // sessions in a room
  std::size_t rooms = 0;
  std::size_t peers = 0;
  std::size_t handshakes = 0;
  std::uint64_t datagramsIn = 0, datagramsOut = 0, bytesIn = 0, bytesOut = 0;
  std::uint64_t malformed = 0;
  std::map<std::string, std::uint64_t> refusals;       // by error code
  std::map<std::string, std::uint64_t> guardFindings;  // by rule
  std::uint64_t streamDeltas = 0, streamWholes = 0;
  Histogram reliableLatency;  // peers' round trips of reliable commands, sampled each publish
  Histogram tickDuration;
  std::uint64_t registryRoundTrips = 0, registryFailures = 0;
  std::size_t hostedBots = 0;
  bool draining = false;
};

// The Prometheus text format of the metrics; each family declared once here.
std::string RenderMetrics(const ServerMetrics& metrics);

}  // namespace brimhold::server
