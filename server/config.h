#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/protocol/codes.h"

namespace brimhold::server {

struct ServerConfig {
  std::uint16_t port = 5055;  // 0: any free port
  std::string region = "eu";
  std::string bindAddress = "127.0.0.1";

  std::size_t maxPeers = 2048;
  std::size_t maxRooms = 1000;
  std::uint8_t maxPlayersPerRoom = 64;  // also the size of a room asked with 0
  std::size_t maxMessageBytes = protocol::kMaxMessageBytes;
  std::uint32_t maxMessagesPerSecond = 300;  // per peer, burst of twice that
  std::uint32_t malformedLimit = 20;          // bad messages before a peer is cut off
  std::size_t maxCachedEventsPerRoom = 1000;
  std::size_t maxObjectsPerActor = 64;
  std::size_t maxPropertiesPerTable = 256;
  std::int32_t maxPlayerTtlMs = 5 * 60 * 1000;  // a room cannot ask for more
  std::uint32_t tickMs = 50;                     // stream aggregation and room-list pushes
  std::size_t streamDatagramBytes = 1200;        // keep stream datagrams under the MTU
  std::uint32_t peerTimeoutMs = 10000;           // silence before a peer counts as lost
};

// Reads a config file over base: a JSON object, or key=value lines ('#' starts a comment).
// Keys are the field names above (port, region, maxRooms, ...). Unknown keys or bad values
// are an error naming the file and key; nothing is applied then.
std::optional<ServerConfig> LoadServerConfig(const std::string& path, const ServerConfig& base,
                                             std::string* error);

}  // namespace brimhold::server
