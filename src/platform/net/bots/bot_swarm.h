#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/net/network_service.h"

namespace brimhold {

// Many headless clients in one process, one client context each, filling rooms and playing
// a dummy player: a networked object whose position moves and is streamed at the service's
// rate, plus (unless turned off) one reliable event a second (numbered, to all) to count what
// the reliable channel delivers and how long a round trip through the server takes.
class BotSwarm {
public:
  struct Config {
    ServerSettings server;
    int rooms = 1;
    int playersPerRoom = 20;
    std::string roomPrefix = "bots";
    bool probeEvents = true;        // false: streams only, as a bare relay's load
    std::function<double()> clock;  // seconds; a steady clock when empty
  };
  struct Report {
    double seconds = 0;
    int clients = 0;
    std::uint64_t reliableSent = 0;
    std::uint64_t reliableReceived = 0;
    std::uint64_t reliableLost = 0;  // sent to a room member but never seen by it
    std::uint64_t reliableOutOfOrder = 0;
    std::uint64_t streamEntriesReceived = 0;
    std::uint64_t streamDeltasReceived = 0;
    std::uint64_t streamEntriesUnresolved = 0;
    double bytesInPerClientPerSecond = 0;
    double bytesOutPerClientPerSecond = 0;
    double streamsPerClientPerSecond = 0;
    double rttP50Ms = 0, rttP99Ms = 0;  // event round trips through the server
    std::string ToString() const;
  };

  explicit BotSwarm(Config config);
  ~BotSwarm();

  // Services every bot once and moves the join sequence on.
  void Step();
  bool AllPlaying() const { return playing_; }
  // Begins counting: traffic before this (joining) is not part of the report.
  void StartMeasuring();
  // Stops raising events; what is still on its way keeps arriving while stepping.
  void StopSending() { sending_ = false; }
  Report Measure() const;
  std::size_t Size() const { return bots_.size(); }

private:
  struct Bot;
  double Now() const { return clock_(); }
  void Advance();
  void Play(Bot& bot);
  void Tick(Bot& bot);

  Config config_;
  std::function<double()> clock_;
  double created_;
  std::vector<std::unique_ptr<Bot>> bots_;
  bool playing_ = false;
  bool sending_ = true;
  double measureStart_ = 0;
  std::vector<double> rttMs_;
};

}  // namespace brimhold
