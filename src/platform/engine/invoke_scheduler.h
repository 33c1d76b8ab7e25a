#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brimhold {

class Component;
class Time;

// Named delayed and repeating calls of one client, fired in scaled time after Update.
// A call belongs to a component and is keyed by its name; the engine cancels a
// component's calls when it is disabled or destroyed.
class InvokeScheduler {
public:
  explicit InvokeScheduler(const Time& time) : time_(time) {}

  // rate <= 0: once.
  void Schedule(const Component& owner, std::string name, float delay, float rate, std::function<void()> callable);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view name) const;
  bool IsPending(const Component& owner) const;
  std::size_t PendingCount() const { return live_; }

  // Fires every call that is due, each at most once per frame, earliest first.
  void FireDue();

private:
  struct Call {
    const Component* owner;
    std::string name;
    double due;
    float rate;
    std::uint64_t order;
    std::function<void()> callable;
    bool cancelled = false;
  };
  void CancelWhere(const Component& owner, const std::string_view* name);
  void MarkCancelled(Call& call);
  void Compact();

  const Time& time_;
  std::vector<Call> calls_;
  std::vector<std::size_t> due_;
  // Live calls per owner, so disabling a component without calls costs nothing.
  std::unordered_map<const Component*, std::size_t> perOwner_;
  std::size_t live_ = 0;
  std::uint64_t nextOrder_ = 0;
  bool firing_ = false;
};

}  // namespace brimhold
