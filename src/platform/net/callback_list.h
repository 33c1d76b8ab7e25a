#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace brimhold {

// Undoes one registration when it goes (or on Reset): a component keeps it while enabled.
// Safe to outlive what it registered with.
class Registration {
public:
  Registration() = default;
  explicit Registration(std::function<void()> remove) : remove_(std::move(remove)) {}
  Registration(Registration&& other) noexcept : remove_(std::move(other.remove_)) { other.remove_ = nullptr; }
  Registration& operator=(Registration&& other) noexcept {
    if (this != &other) {
      Reset();
      remove_ = std::move(other.remove_);
      other.remove_ = nullptr;
    }
    return *this;
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  ~Registration() { Reset(); }

  void Reset() {
    if (remove_) std::exchange(remove_, nullptr)();
  }
  bool Active() const { return static_cast<bool>(remove_); }

private:
  std::function<void()> remove_;
};

// Callbacks called in registration order. A callback may add or remove callbacks while it
// runs; one that throws is logged and the others still run.
template <class F>
class CallbackList {
public:
  Registration Add(F callback) {
    const std::uint64_t id = nextId_++;
    slots_->push_back({id, std::move(callback)});
    std::weak_ptr<std::vector<Slot>> weak = slots_;
    return Registration([weak, id] {
      if (auto slots = weak.lock())
        std::erase_if(*slots, [id](const Slot& s) { return s.id == id; });
    });
  }

  template <class... Args>
  void Invoke(Args&&... args) const {
    ForEach([&](const F& callback) { callback(args...); });
  }

  // Calls call(callback) for each callback, as Invoke does.
  template <class G>
  void ForEach(G&& call) const {
    const std::vector<Slot> snapshot = *slots_;
    for (const Slot& slot : snapshot) {
      if (!Contains(slot.id)) continue;  // removed by an earlier callback
      try {
        call(slot.callback);
      } catch (const std::exception& e) {
        LogError(std::string("network callback threw: ") + e.what());
      } catch (...) {
        LogError("network callback threw");
      }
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
