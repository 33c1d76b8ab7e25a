#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/registration.h"
#include "platform/log/guarded_call.h"

namespace brimhold {

// Callbacks called in registration order. A callback may add or remove callbacks while it
// runs; one that throws is logged and the others still run.
template <class F> class CallbackList {
public:
  Registration Add(F callback) {
    const std::uint64_t id = nextId_++;
    slots_->push_back({id, std::move(callback)});
    std::weak_ptr<std::vector<Slot>> weak = slots_;
    return Registration([weak, id] {
      if (auto slots = weak.lock()) std::erase_if(*slots, [id](const Slot& s) { return s.id == id; });
    });
  }

  template <class... Args> void Invoke(Args&&... args) const {
    ForEach([&](const F& callback) { callback(args...); });
  }

  // Calls call(callback) for each callback, as Invoke does.
  template <class G> void ForEach(G&& call) const {
    const std::vector<Slot> snapshot = *slots_;
    for (const Slot& slot : snapshot) {
      if (!Contains(slot.id)) continue;  // removed by an earlier callback
      GuardedCall([&] { call(slot.callback); }, "network callback threw");
    }
  }

  bool Empty() const { return slots_->empty(); }
  std::size_t Size() const { return slots_->size(); }

private:
  struct Slot {
    std::uint64_t id;
    F callback;
  };
  bool Contains(std::uint64_t id) const {
    return std::any_of(slots_->begin(), slots_->end(), [id](const Slot& s) { return s.id == id; });
  }
  std::shared_ptr<std::vector<Slot>> slots_ = std::make_shared<std::vector<Slot>>();
  std::uint64_t nextId_ = 1;
};

}  // namespace brimhold
