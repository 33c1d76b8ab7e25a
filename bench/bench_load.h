#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/bots/bot_swarm.h"

namespace brimhold::bench {

// What a load saw while measuring, summed over its threads.
struct LoadReport {
  int clients = 0;
  double seconds = 0;
  double bytesInPerClientPerSecond = 0;
  double entriesPerClientPerSecond = 0;  // stream entries received
  std::uint64_t reliableLost = 0;
};

// Streaming players spread over threads, so that every one streams at its full rate: the
// game's bot swarm against the room server, or plain ENet hosts against the baseline relay.
// Each thread runs its share of the rooms; Measure() takes seconds of steady streaming.
class StreamLoad {
public:
  // Bot swarms on the room server at host:port; probes: their reliable event a second.
  static StreamLoad Swarms(const std::string& host, std::uint16_t port, int rooms, int playersPerRoom,
                           bool probes = true);
  // ENet hosts on the baseline relay at 127.0.0.1:port, sending entries of entryBytes.
  static StreamLoad Raw(std::uint16_t port, int rooms, int playersPerRoom, std::size_t entryBytes);
  StreamLoad(StreamLoad&&) = default;
  ~StreamLoad();

  // False when the rooms did not fill within a minute.
  bool WaitPlaying();
  LoadReport Measure(double seconds);

private:
  enum Phase : int { Joining, Warm, Measuring, Draining, Done };
  struct Shared {
    std::atomic<int> phase{Joining};
    std::atomic<int> playing{0};
    std::vector<LoadReport> reports;
  };
  template <class Run> StreamLoad(int rooms, Run run);
  void Advance(Phase phase);

  std::unique_ptr<Shared> shared_ = std::make_unique<Shared>();
  std::vector<std::thread> threads_;
};

// One plain ENet client of the baseline relay, for latency probes.
class RawPeer {
public:
  RawPeer(std::uint16_t port, std::uint32_t room);
  ~RawPeer();
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool Connect();  // waits up to five seconds
  void SendReliable();
  // Services the host once; true when a reliable message has arrived.
  bool ReceivedReliable();

private:
  void* host_ = nullptr;
  void* peer_ = nullptr;
};

// Threads a load of this many rooms uses.
int LoadThreads(int rooms);

}  // namespace brimhold::bench
