#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "server/outbox.h"

namespace brimhold::server {

class Lobby;
class Room;

// A token bucket refilled per millisecond: rate a second, burst of twice that.
struct RateBucket {
  double tokens = 0;
  std::uint32_t lastRefillMs = 0;

  void Fill(double rate, std::uint32_t nowMs) {
    tokens = 2.0 * rate;
    lastRefillMs = nowMs;
  }
  bool Take(double rate, std::uint32_t nowMs, double cost = 1.0) {
    tokens = std::min(2.0 * rate, tokens + (nowMs - lastRefillMs) * rate / 1000.0);
    lastRefillMs = nowMs;
    if (tokens < cost) return false;
    tokens -= cost;
    return true;
  }
  bool Full(double rate) const { return tokens >= 2.0 * rate; }
};

// One connected peer as the server sees it.
struct Session {
  PeerId peer = 0;
  std::uint64_t serial = 0;  // unique for the server's life, unlike a peer id
  std::string address;       // the peer's IP address, for the per-address quotas
  bool greeted = false;      // Hello accepted
  std::string nickname;
  std::string userId;
  Lobby* lobby = nullptr;  // the app and version partition, once greeted
  bool inLobby = false;    // receives room-list updates
  Room* room = nullptr;
  std::int32_t actor = 0;

  RateBucket messages;     // every message
  RateBucket lobbyOps;     // the operations that search or create rooms
  RateBucket streamBytes;  // stream entries relayed; the rest is dropped like a lost datagram
  RateBucket relayBytes;   // reliable bytes this peer makes its room send
  std::uint32_t droppedForRate = 0;
  std::uint32_t malformed = 0;
  std::uint32_t rejoinFailures = 0;
  std::uint32_t guardStrikes = 0;   // messages the game-rules guard refused or corrected
  std::uint32_t streamBatches = 0;  // stream batches sent, which numbers them
  bool closing = false;             // disconnect requested; ignore further input
  bool awaitingRegistry = false;    // a join or create waits on the shared lobby
};

}  // namespace brimhold::server
