#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/task.h"

namespace brimhold {

class GameObject;
class Transform;

// Behaviour attached to a GameObject. The engine calls the virtual callbacks; see
// engine.h for their order within a frame. Disabling a component (or its object) runs
// OnDisable and also cancels its named calls and stops its tasks.
class Component : public EngineObject {
public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and woken.
  bool isActiveAndEnabled() const { return live_; }
  bool IsBeingDestroyed() const { return destroying_; }

  template <class T> T* GetComponent() const;

  // Named calls: the name is the key. The callable is registered under the name first
  // (or given with the call, which registers it). A name with no callable, or a call on a
  // component that is not active and enabled, is refused with a log line.
  void RegisterInvokable(std::string name, std::function<void()> callable);
  void Invoke(const std::string& name, float delay);
  void Invoke(const std::string& name, float delay, std::function<void()> callable);
  // Repeats every rate seconds after the first delay; a rate that is not positive is
  // refused with a log line.
  void InvokeRepeating(const std::string& name, float delay, float rate);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> callable);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  // Runs the task at once up to its first wait, then once per frame as its waits allow.
  // On a component that is not active and enabled the task is refused (none).
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle task);
  void StopAllTasks();

protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

private:
  friend class ObjectRegistry;
  friend class GameObject;
  const std::function<void()>* FindInvokable(std::string_view name) const;
  // rate <= 0: once.
  void Schedule(const std::string& name, float delay, float rate);

  GameObject* owner_ = nullptr;
  std::vector<std::pair<std::string, std::function<void()>>> invokables_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool wakeQueued_ = false;  // waits for the build it was added in
  bool live_ = false;        // OnEnable ran and OnDisable did not since
  bool started_ = false;
  bool destroying_ = false;
};

}  // namespace brimhold

// Component::GetComponent needs the whole GameObject; it is defined there.
#include "platform/engine/game_object.h"
