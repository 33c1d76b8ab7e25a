#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/net/protocol/stream_lanes.h"

namespace brimhold::server {

// The newest compact stream states of each view in a room, numbered, so that each member
// can be sent deltas against a state it has acknowledged.
class StreamHistory {
public:
  static constexpr std::uint32_t kKept = 8;  // states a delta can go back

  // One state of one view. The serial tells a view from an earlier one with the same id.
  struct StateRef {
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;
    std::uint32_t number = 0;  // from 1 for each view
  };

  StateRef Add(std::int32_t viewId, const protocol::StreamLanes& lanes);
  // Null once the state is too old, or the view gone.
  const protocol::StreamLanes* Find(const StateRef& ref) const;
  void Remove(std::int32_t viewId);
  std::uint32_t Slots() const { return static_cast<std::uint32_t>(views_.size()); }

private:
  struct View {
    std::uint32_t serial = 0;  // 0: a free slot
    std::uint32_t newest = 0;
    std::array<protocol::StreamLanes, kKept> states;  // by number % kKept
  };

  std::vector<View> views_;
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<std::int32_t, std::uint32_t> slotOf_;
  std::uint32_t lastSerial_ = 0;
};

}  // namespace brimhold::server
