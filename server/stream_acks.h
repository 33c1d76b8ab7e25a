#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/stream_history.h"

namespace brimhold::server {

// What one member has acknowledged of the stream batches sent to it: for each view, its last
// few states sent (with the batch that carried each) and the newest one the member is known
// to hold, so that a delta can name its base by how many batches back it came.
class StreamAcks {
public:
  static constexpr std::size_t kSendsKept = 4;  // per view; acknowledgements come within a few

  struct Base {
    StreamHistory::StateRef state;
    int age = 0;  // batches back, to name it on the wire
  };

  // The batch numbered seq carries this state.
  void Carried(const StreamHistory::StateRef& state, std::uint32_t seq);
  // newest, and bit n of before for newest − n − 1; newest 0 forgets every base. Batches past
  // lastSent (never sent, or forged) make the whole acknowledgement void.
  void OnAck(std::uint32_t newest, std::uint32_t before, std::uint32_t lastSent);
  // The acknowledged state a delta for state in batch seq can go from, if any.
  std::optional<Base> BaseFor(const StreamHistory::StateRef& state, std::uint32_t seq) const;

private:
  struct Send {
    std::uint32_t number = 0;  // 0: none
    std::uint32_t seq = 0;
  };
  struct ViewSends {
    std::uint32_t serial = 0;  // of the view these are of
    Send held;                 // the newest the member acknowledged
    std::array<Send, kSendsKept> sent;
    std::uint32_t next = 0;
  };

  std::vector<ViewSends> views_;  // by history slot
};

}  // namespace brimhold::server
