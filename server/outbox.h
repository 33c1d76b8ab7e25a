#pragma once

#include <cstdint>
#include <vector>

#include "platform/net/protocol/codes.h"

namespace brimhold::server {

using PeerId = std::uint32_t;

// Where the room logic sends what it decides; the ENet transport in the server, a recorder
// in unit tests.
class Outbox {
public:
  virtual ~Outbox() = default;
  virtual void Send(PeerId peer, std::uint8_t channel, std::vector<std::uint8_t> bytes) = 0;
  // Ends the peer's connection; the peer is told the cause.
  virtual void Disconnect(PeerId peer, protocol::DisconnectCause cause) = 0;
};

}  // namespace brimhold::server
