#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/net/protocol/stream_codec.h"

namespace brimhold {

// What the client holds of the server's stream batches: each view's latest compact entries,
// which deltas go from, and the acknowledgement it sends back with its own stream.
class StreamReceiver {
public:
  // Entries kept a view: the server only takes a delta from one of a view's last few.
  static constexpr std::size_t kKeptPerView = 8;
  static constexpr std::size_t kMaxViews = 4096;

  // Resolves an entry of batch seq in place: a delta becomes the whole entry, and a compact
  // entry is kept as a base for later deltas. False when a delta's base is not here (or it decodes
  // out of range): the entry must be dropped, and the next acknowledgement asks the server
  // for whole entries.
  bool Resolve(std::uint32_t seq, protocol::StreamEntry& entry);
  // Batch seq is handled whole, so its entries may serve as bases.
  void Received(std::uint32_t seq);
  // The acknowledgement every StreamUpdate carries; true when it says something new, and so
  // is worth sending on its own.
  bool TakeAck(std::uint32_t& newest, std::uint32_t& before);

  void ForgetViews();  // the room is left
  void Reset();        // a new connection numbers its batches from 1 again

private:
  struct Kept {
    std::uint32_t seq = 0;  // 0: empty
    protocol::StreamLanes lanes;
  };
  using ViewEntries = std::array<Kept, kKeptPerView>;
  void Keep(std::int32_t viewId, std::uint32_t seq, const protocol::StreamLanes& lanes);

  std::unordered_map<std::int32_t, ViewEntries> views_;
  std::uint32_t newest_ = 0, before_ = 0;
  bool ackDue_ = false, baseLost_ = false;
};

}  // namespace brimhold
