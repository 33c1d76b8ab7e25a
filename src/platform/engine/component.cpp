/*
 * Gives a component its named calls, tasks and enabling by passing them on to the world of its
 * owner. The callables are kept here by name, while the world's invokes and tasks do the
 * scheduling. New calls and tasks need live_ to be set; cancelling, stopping and querying do not
 * check it. Since the world is reached through owner_, that must be set before these methods are
 * used.
 */
#include "platform/engine/component.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace brimhold {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) { owner_->world().objects.SetEnabled(*this, enabled); }

void Component::RegisterInvokable(std::string name, std::function<void()> callable) {
  // Registering a name again replaces its callable, so a name appears at most once.
  for (auto& [registered, existing] : invokables_)
    if (registered == name) {
      existing = std::move(callable);
      return;
    }
  invokables_.emplace_back(std::move(name), std::move(callable));
}

const std::function<void()>* Component::FindInvokable(std::string_view name) const {
  // An empty function counts as missing, so Schedule logs the name instead of passing on something
  // that would throw when called.
  for (const auto& [registered, callable] : invokables_)
    if (registered == name) return callable ? &callable : nullptr;
  return nullptr;
}

void Component::Invoke(const std::string& name, float delay) { Schedule(name, delay, 0); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> callable) {
  // The callable stays registered even when the call itself is then refused.
  RegisterInvokable(name, std::move(callable));
  Invoke(name, delay);
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
  // Schedule takes a rate of zero or less to mean a single call, so such a rate must stop here.
  // The negated test catches NaN as well.
  if (!(rate > 0)) {
    LogError("Invoke repeat rate must be positive: " + name, owner_->name);
    return;
  }
  Schedule(name, delay, rate);
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> callable) {
  RegisterInvokable(name, std::move(callable));
  InvokeRepeating(name, delay, rate);
}

void Component::Schedule(const std::string& name, float delay, float rate) {
  // Points into invokables_, which a later registration may reallocate, so it must not be kept
  // beyond this call.
  const std::function<void()>* callable = FindInvokable(name);
  if (!callable) {
    LogError("Trying to Invoke method: " + name + " couldn't be called.", owner_->name);
    return;
  }
  if (!live_) {
    LogError("Invoke refused: the component is not active and enabled: " + name, owner_->name);
    return;
  }
  owner_->world().invokes.Schedule(*this, name, delay, rate, *callable);
}

void Component::CancelInvoke() { owner_->world().invokes.CancelAll(*this); }
void Component::CancelInvoke(const std::string& name) { owner_->world().invokes.Cancel(*this, name); }
bool Component::IsInvoking() const { return owner_->world().invokes.IsPending(*this); }
bool Component::IsInvoking(const std::string& name) const { return owner_->world().invokes.IsPending(*this, name); }

TaskHandle Component::StartTask(Task task) {
  if (!live_) {
    LogError("Task refused: the component is not active and enabled.", owner_->name);
    return {};
  }
  return owner_->world().tasks.Start(*this, owner_->name, std::move(task));
}

void Component::StopTask(TaskHandle task) { owner_->world().tasks.Stop(*this, task); }
void Component::StopAllTasks() { owner_->world().tasks.StopAll(*this); }

}  // namespace brimhold
