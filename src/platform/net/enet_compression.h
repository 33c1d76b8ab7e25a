#pragma once

struct _ENetHost;

namespace brimhold {

// Range-coder compression of large datagrams (stream batches shrink by about half).
// Small datagrams go as they are: compressing them costs more CPU than it saves bytes.
// Every host that receives compressed datagrams needs this too, to read them; clients use
// it with compressOutgoing off, so the server never spends time decompressing uploads.
void UseCompression(_ENetHost* host, bool compressOutgoing);

}  // namespace brimhold
