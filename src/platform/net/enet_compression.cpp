/*
 * Plugs ENet's range coder into a host through callbacks that share one heap-allocated Context.
 */
#include "platform/net/enet_compression.h"

#include <enet/enet.h>

namespace brimhold {

namespace {
struct Context {
  void* coder;
  size_t compressFromBytes;
};

size_t Compress(void* context, const ENetBuffer* in, size_t inCount, size_t inLimit, enet_uint8* out, size_t outLimit) {
  auto* c = static_cast<Context*>(context);
  // With a threshold of 100, a datagram of 99 bytes goes out as it is.
  if (c->compressFromBytes == 0 || inLimit < c->compressFromBytes) return 0;  // 0: send uncompressed
  return enet_range_coder_compress(c->coder, in, inCount, inLimit, out, outLimit);
}

size_t Decompress(void* context, const enet_uint8* in, size_t inLimit, enet_uint8* out, size_t outLimit) {
  return enet_range_coder_decompress(static_cast<Context*>(context)->coder, in, inLimit, out, outLimit);
}

void Destroy(void* context) {
  auto* c = static_cast<Context*>(context);
  enet_range_coder_destroy(c->coder);
  delete c;
}
}  // namespace

void UseCompression(ENetHost* host, size_t compressFromBytes) {
  void* coder = enet_range_coder_create();
  if (!coder) return;
  // ENet copies this struct and calls Destroy when the host goes or its compressor is replaced, so
  // the Context must outlive this function.
  ENetCompressor compressor{new Context{coder, compressFromBytes}, Compress, Decompress, Destroy};
  enet_host_compress(host, &compressor);
}

}  // namespace brimhold
