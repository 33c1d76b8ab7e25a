#pragma once

#include <cstddef>

struct _ENetHost;

namespace brimhold {

// ENet's range coder on outgoing datagrams of at least compressFromBytes (0: none), and on
// every compressed datagram that arrives. The stream encoding is already compact, so by
// default nothing is compressed (docs/protocol.md has the measurements); hosts install the
// decoder all the same, so that a peer configured to compress is still read.
void UseCompression(_ENetHost* host, std::size_t compressFromBytes);

}  // namespace brimhold
