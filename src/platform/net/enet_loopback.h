#pragma once

struct _ENetPeer;

namespace brimhold {

// ENet drops unreliable packets when round trips grow, taking that for a congested link.
// Over loopback there is no link: the round trip is only how busy this machine is, and
// dropping streams for it would make a local game (or a test) lose them at random. Call it
// once the peer is connected; peers on other addresses keep ENet's throttle.
void KeepStreamsOnLoopback(_ENetPeer* peer);

}  // namespace brimhold
