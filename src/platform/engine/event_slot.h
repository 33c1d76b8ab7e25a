#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/registration.h"
#include "platform/log/guarded_call.h"

namespace brimhold {

// Identifies one listener of one slot; 0 is never handed out.
using ListenerId = std::uint64_t;

template <class Callback> class EventSlot;

// One event of the bus: an ordered list of callbacks, invoked synchronously in the order
// they were added.
//
// Changes during a raise: a raise calls the listeners that were in the slot when it began.
// A listener added meanwhile is first called by the next raise; a listener removed
// meanwhile is not called again, even by the raise in progress. Removal is deferred until
// the outermost raise of the slot ends, so a listener may remove itself (or others) while
// it runs. A listener that throws is logged and the others still run. A listener stays
// while the Registration that Add handed back lives.
template <class... Args> class EventSlot<std::function<void(Args...)>> {
public:
  using Callback = std::function<void(Args...)>;

  EventSlot() = default;
  EventSlot(const EventSlot&) = delete;
  EventSlot& operator=(const EventSlot&) = delete;

  // Adds a listener; an empty callback is refused and gets an inactive registration.
  Registration Add(Callback callback) {
    if (!callback) return {};
    const ListenerId id = ++lastId_;
    listeners_.push_back(std::make_unique<Listener>(Listener{id, std::move(callback), false}));
    return Registration([slot = std::weak_ptr<EventSlot*>(self_), id] {
      if (const auto alive = slot.lock()) (*alive)->Remove(id);
    });
  }

  bool Empty() const { return Count() == 0; }
  std::size_t Count() const { return listeners_.size() - removedCount_; }

  void Raise(Args... args) {
    const std::size_t count = listeners_.size();
    ++raiseDepth_;
    for (std::size_t i = 0; i < count; ++i) {
      // Entries live on the heap and are not erased during a raise, so this reference
      // survives listeners being added or removed by the callback.
      Listener& listener = *listeners_[i];
      if (!listener.removed) Invoke(listener.callback, args...);
    }
    if (--raiseDepth_ == 0 && removedCount_ > 0) Compact();
  }

private:
  struct Listener {
    ListenerId id;
    Callback callback;
    bool removed;
  };

  static void Invoke(const Callback& callback, Args... args) {
    GuardedCall([&] { callback(args...); }, "Event listener failed");
  }

  void Remove(ListenerId id) {
    for (auto& listener : listeners_) {
      if (listener->id != id || listener->removed) continue;
      listener->removed = true;
      ++removedCount_;
      if (raiseDepth_ == 0) Compact();
      return;
    }
  }

  void Compact() {
    std::erase_if(listeners_, [](const auto& listener) { return listener->removed; });
    removedCount_ = 0;
  }

  std::vector<std::unique_ptr<Listener>> listeners_;
  std::size_t removedCount_ = 0;
  int raiseDepth_ = 0;
  ListenerId lastId_ = 0;
  // Lets a registration that outlives the slot find it gone.
  std::shared_ptr<EventSlot*> self_ = std::make_shared<EventSlot*>(this);
};

}  // namespace brimhold
