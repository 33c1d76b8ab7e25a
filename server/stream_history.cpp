/*
 * Keeps a ring of recent states per view in reusable slots. Add hands out a StateRef, and Find
 * honours it until the ring overwrites that state or Remove frees the slot.
 */
#include "server/stream_history.h"

namespace brimhold::server {

StreamHistory::StateRef StreamHistory::Add(std::int32_t viewId, const protocol::StreamLanes& lanes) {
  auto [found, added] = slotOf_.try_emplace(viewId, 0);
  if (added) {
    if (freeSlots_.empty()) {
      found->second = static_cast<std::uint32_t>(views_.size());
      views_.emplace_back();
    } else {
      found->second = freeSlots_.back();
      freeSlots_.pop_back();
    }
    // A fresh serial makes references to the slot's former view fail in Find.
    views_[found->second] = View{++lastSerial_, 0, {}};
  }
  View& view = views_[found->second];
  ++view.newest;
  view.states[view.newest % kKept] = lanes;
  return {found->second, view.serial, view.newest};
}

const protocol::StreamLanes* StreamHistory::Find(const StateRef& ref) const {
  if (ref.slot >= views_.size()) return nullptr;
  const View& view = views_[ref.slot];
  // With newest 10, numbers 3 to 10 are found; 2 shared its place with 10.
  if (view.serial != ref.serial || ref.number == 0 || ref.number > view.newest || view.newest - ref.number >= kKept)
    return nullptr;
  return &view.states[ref.number % kKept];
}

void StreamHistory::Remove(std::int32_t viewId) {
  const auto found = slotOf_.find(viewId);
  if (found == slotOf_.end()) return;
  // Issued serials count up from 1, so old references fail at once.
  views_[found->second].serial = 0;
  freeSlots_.push_back(found->second);
  slotOf_.erase(found);
}

}  // namespace brimhold::server
