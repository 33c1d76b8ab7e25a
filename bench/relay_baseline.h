#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace brimhold::bench {

// A minimal ENet relay that does the room server's stream work and nothing more, to compare
// against: per-room fan-out of stream entries, one datagram per member per 50 ms tick split
// under 1200 bytes, no decoding, validation or compression. A reliable message goes at once
// to the sender's room. A peer names its room in the connect data.
class BaselineRelay {
public:
  // peerSlots: ENet's peer slots, which every service pass sweeps; the room server's count
  // (server::PeerSlots) makes the comparison fair.
  explicit BaselineRelay(std::size_t peerSlots);
  ~BaselineRelay();
  BaselineRelay(const BaselineRelay&) = delete;
  BaselineRelay& operator=(const BaselineRelay&) = delete;

  std::uint16_t Port() const { return port_; }
  // CPU time the relay thread has used so far, in seconds.
  double CpuSeconds() const { return cpuSeconds_.load(); }

private:
  void Run();

  void* host_ = nullptr;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<double> cpuSeconds_{0};
  std::thread thread_;
};

}  // namespace brimhold::bench
