#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "server/outbox.h"

namespace brimhold::server {

// What every lobby of one server takes together, for the server-wide limits and the
// per-peer and per-address room quotas.
struct ServerUsage {
  std::size_t rooms = 0;
  std::size_t storedBytes = 0;  // room caches and property tables
  std::map<PeerId, std::size_t> roomsByPeer;
  std::map<std::string, std::size_t> roomsByAddress;
  std::map<std::string, std::uint64_t> guardFindings;  // by rule
  std::map<std::string, std::uint64_t> refusals;       // requests refused, by error code
  std::uint64_t streamDeltas = 0, streamWholes = 0;    // stream entries relayed in each form
  bool draining = false;                               // no new rooms or joins

  void AddRoom(PeerId peer, const std::string& address) {
    ++rooms;
    ++roomsByPeer[peer];
    ++roomsByAddress[address];
  }
  void RemoveRoom(PeerId peer, const std::string& address) {
    --rooms;
    Decrement(roomsByPeer, peer);
    Decrement(roomsByAddress, address);
  }
  template <class K> static std::size_t CountOf(const std::map<K, std::size_t>& counts, const K& key) {
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
  }

private:
  template <class K> static void Decrement(std::map<K, std::size_t>& counts, const K& key) {
    const auto found = counts.find(key);
    if (found != counts.end() && --found->second == 0) counts.erase(found);
  }
};

}  // namespace brimhold::server
