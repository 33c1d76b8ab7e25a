#pragma once

#include <atomic>
#include <cstddef>

namespace brimhold {

// How many bots a process hosts at most, shared by everything that adds them (on any thread):
// a place is taken before a bot is added and given back when it goes.
class BotBudget {
public:
  explicit BotBudget(std::size_t cap) : cap_(cap) {}
  bool Take() {
    std::size_t used = used_.load();
    do
      if (used >= cap_.load()) return false;
    while (!used_.compare_exchange_weak(used, used + 1));
    return true;
  }
  void Give(std::size_t count) { used_ -= count; }
  std::size_t Used() const { return used_.load(); }
  std::size_t Cap() const { return cap_.load(); }
  // A lower cap takes no bot away; it only keeps new ones out.
  void SetCap(std::size_t cap) { cap_ = cap; }

private:
  std::atomic<std::size_t> cap_;
  std::atomic<std::size_t> used_{0};
};

}  // namespace brimhold
