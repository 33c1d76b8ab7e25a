#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/stream_history.h"

namespace brimhold::server {

// What one member has acknowledged of the stream batches sent to it: for each view, the
// newest state it is known to hold, and the batch that carried it, so that a delta can name
// its base by how many batches back it came.
class StreamAcks {
public:
  static constexpr std::uint32_t kWindow = 33;  // the newest batch and the 32 the bits cover

  struct Base {
    StreamHistory::StateRef state;
    int age = 0;  // batches back, to name it on the wire
  };

  // Records what the batch with this sequence number carries.
  void BeginBatch(std::uint32_t seq);
  void Carried(const StreamHistory::StateRef& state);
  // newest, and bit n of before for newest − n − 1; newest 0 forgets every base. Batches this
  // member was never sent (an earlier room's, a forged number) change nothing.
  void OnAck(std::uint32_t newest, std::uint32_t before);
  // The acknowledged state a delta for state in batch seq can go from, if any.
  std::optional<Base> BaseFor(const StreamHistory::StateRef& state, std::uint32_t seq) const;

private:
  struct Sent {
    std::uint32_t seq = 0;  // 0: none
    bool acked = false;
    std::vector<StreamHistory::StateRef> states;
  };
  struct Held {
    StreamHistory::StateRef state;
    std::uint32_t seq = 0;
  };
  void Acked(const Sent& batch);

  std::array<Sent, kWindow> sent_;
  Sent* recording_ = nullptr;
  std::vector<Held> held_;  // by history slot
};

}  // namespace brimhold::server
