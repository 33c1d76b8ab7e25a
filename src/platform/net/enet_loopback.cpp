/*
 * Turns off ENet's throttling of unreliable packets for peers in 127.x.x.x: with a deceleration of
 * 0, slow round trips no longer lower the throttle.
 */
#include "platform/net/enet_loopback.h"

#include <enet/enet.h>

#include <cstdint>

namespace brimhold {

namespace {
bool IsLoopback(const ENetAddress& address) {
  return reinterpret_cast<const std::uint8_t*>(&address.host)[0] == 127;  // network order
}
}  // namespace

void KeepStreamsOnLoopback(ENetPeer* peer) {
  if (IsLoopback(peer->address))
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
}

}  // namespace brimhold
