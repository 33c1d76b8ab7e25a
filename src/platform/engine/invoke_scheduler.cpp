/*
 * Keeps a list of timed calls and fires those that are due, sorted by due time. Cancelling only
 * marks an entry; Compact erases the marked ones, but not until the loop in FireDue is over, since
 * that walks stored indices into the list. The live total and the per-owner counts follow the
 * unmarked entries, so a change to one must be matched in the others.
 */
#include "platform/engine/invoke_scheduler.h"

#include <algorithm>

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/log/guarded_call.h"

namespace brimhold {
namespace {

void CallSafely(const std::function<void()>& callable, const std::string& name, const Component& owner) {
  GuardedCall(callable, [&](const std::string& reason) {
    LogError("Invoke failed: " + name + ": " + reason, owner.gameObject().name);
  });
}

}  // namespace

void InvokeScheduler::Schedule(const Component& owner, std::string name, float delay, float rate,
                               std::function<void()> callable) {
  // A negative delay counts as zero, and a second call with the same name is added beside the
  // first.
  calls_.push_back(
      Call{&owner, std::move(name), time_.time() + std::max(0.0f, delay), rate, nextOrder_++, std::move(callable)});
  ++live_;
  ++perOwner_[&owner];
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) { CancelWhere(owner, &name); }

void InvokeScheduler::CancelAll(const Component& owner) { CancelWhere(owner, nullptr); }

void InvokeScheduler::CancelWhere(const Component& owner, const std::string_view* name) {
  if (!IsPending(owner)) return;
  for (Call& call : calls_)
    if (!call.cancelled && call.owner == &owner && (!name || call.name == *name)) MarkCancelled(call);
  if (!firing_) Compact();
}

void InvokeScheduler::MarkCancelled(Call& call) {
  call.cancelled = true;
  --live_;
  auto owner = perOwner_.find(call.owner);
  // Removed at zero, because IsPending tests for the key, not the count.
  if (--owner->second == 0) perOwner_.erase(owner);
}

bool InvokeScheduler::IsPending(const Component& owner, std::string_view name) const {
  if (!IsPending(owner)) return false;
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& call) { return !call.cancelled && call.owner == &owner && call.name == name; });
}

bool InvokeScheduler::IsPending(const Component& owner) const { return perOwner_.count(&owner) != 0; }

void InvokeScheduler::FireDue() {
  due_.clear();
  // Calls scheduled by a callable are not in due_, so even with no delay they wait for the next
  // pass.
  for (std::size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].cancelled && time_.HasReached(calls_[i].due)) due_.push_back(i);
  std::sort(due_.begin(), due_.end(), [this](std::size_t a, std::size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].order < calls_[b].order;
  });
  firing_ = true;
  for (std::size_t index : due_) {
    // A callable may schedule more calls, which can move the list: copy what is needed.
    Call& call = calls_[index];
    if (call.cancelled) continue;
    const Component& owner = *call.owner;
    const std::string name = call.name;
    std::function<void()> callable;
    if (call.rate > 0) {
      // Steps from the previous due time, so lateness does not add up: due 2.0 at rate 0.5, fired
      // at 4.0, becomes 2.5 and fires again in the next pass.
      call.due += call.rate;
      callable = call.callable;
    } else {
      callable = std::move(call.callable);
      // Retired before it runs, so inside the callable this call no longer counts as pending and
      // its name can be scheduled anew.
      MarkCancelled(call);
    }
    CallSafely(callable, name, owner);
  }
  firing_ = false;
  Compact();
}

void InvokeScheduler::Compact() {
  if (calls_.size() == live_) return;
  std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
}

}  // namespace brimhold
