/*
 * Drives components through their life cycle with flags and queues. Wake runs Awake once and then
 * OnEnable, and queues the component for RunStarts; after that the per-frame passes reach it while
 * it is live, until Sleep takes it out. Destruction has two stages: callbacks run and things are
 * marked, then Collect frees them, so pointers held by a running loop stay valid until that point.
 * Callbacks can re-enter these methods, which is why state flags are set before the callback they
 * guard.
 */
#include "platform/engine/object_registry.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/log/guarded_call.h"

namespace brimhold {

GameObject* ObjectRegistry::CreateObject(std::string name, Scene& scene) {
  objects_.push_back(std::make_unique<GameObject>(world_, std::move(name)));
  GameObject* object = objects_.back().get();
  object->scene_ = &scene;
  scene.roots_.push_back(&object->transform_);
  return object;
}

void ObjectRegistry::Attach(GameObject& object, std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = &object;
  object.components_.push_back(std::move(component));
  behaviours_.push_back(&added);
  if (object.activeInHierarchy_ && !object.destroying_) Wake(added);
}

void ObjectRegistry::SetEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  if (component.destroying_) return;
  if (enabled && component.owner_->activeInHierarchy_)
    Wake(component);
  else if (!enabled)
    Sleep(component);
}

void ObjectRegistry::RefreshActive(GameObject& object) {
  const Transform* parent = object.transform_.parent_;
  const bool active = object.activeSelf_ && (!parent || parent->owner_.activeInHierarchy_);
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  // Callbacks may add components or move children, so both lists are read by index.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (object.activeInHierarchy_ != active) return;  // a callback switched it back
    Component& component = *object.components_[i];
    if (active)
      Wake(component);
    else
      Sleep(component);
  }
  for (std::size_t i = 0; i < object.transform_.children_.size(); ++i)
    RefreshActive(object.transform_.children_[i]->owner_);
}

// Awake depends on the object being active, not on the component being enabled: a disabled
// component gets Awake but no OnEnable.
void ObjectRegistry::Wake(Component& component) {
  if (component.destroying_) return;
  if (!component.awoken_) {
    if (buildDepth_ > 0) {
      if (!component.wakeQueued_) pendingWake_.push_back(&component);
      component.wakeQueued_ = true;
      return;
    }
    component.awoken_ = true;
    Call(component, &Component::Awake, "Awake failed");
  }
  // Checked again after Awake, which may have disabled the component, deactivated its object, or
  // already made it live through a nested call.
  if (component.live_ || !component.enabled_ || component.destroying_ || !component.owner_->activeInHierarchy_) return;
  component.live_ = true;
  Call(component, &Component::OnEnable, "OnEnable failed");
  // Disabling and enabling again before Start queues it twice; RunStarts skips the second entry
  // through started_.
  if (!component.started_) pendingStart_.push_back(&component);
}

void ObjectRegistry::Sleep(Component& component) {
  if (!component.live_) return;
  // Cleared first, so a nested disable finds nothing to do. Calls and tasks are cancelled after
  // OnDisable, which also catches those it started itself.
  component.live_ = false;
  Call(component, &Component::OnDisable, "OnDisable failed");
  world_.invokes.CancelAll(component);
  world_.tasks.StopAll(component);
}

void ObjectRegistry::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Taken out whole, so a build opened and closed by an Awake works on its own fresh list.
  std::vector<Component*> waking;
  waking.swap(pendingWake_);
  for (Component* component : waking) {
    component->wakeQueued_ = false;
    if (component->owner_->activeInHierarchy_) Wake(*component);
  }
}

void ObjectRegistry::Destroy(GameObject& object, float delay) {
  // With time at 10 and a delay of 2 the entry is due at 12; a negative delay counts as zero. The
  // handle reads as none if the target is freed sooner.
  pendingDestroy_.push_back({&object, nullptr, world_.time.time() + std::max(0.0f, delay)});
}

void ObjectRegistry::Destroy(Component& component, float delay) {
  pendingDestroy_.push_back({nullptr, &component, world_.time.time() + std::max(0.0f, delay)});
}

void ObjectRegistry::DestroyDue() {
  // Entries added by OnDestroy callbacks wait for the next frame.
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (PendingDestroy& entry : pendingDestroy_) (world_.time.HasReached(entry.due) ? due : later).push_back(entry);
  // Stored before the callbacks run; assigning it afterwards would drop the entries they add.
  pendingDestroy_ = std::move(later);
  for (const PendingDestroy& entry : due) {
    if (GameObject* object = entry.object.Get()) DestroyNow(*object);
    if (Component* component = entry.component.Get()) DestroyComponentNow(*component);
  }
  Collect();
}

void ObjectRegistry::DestroyNow(GameObject& object) {
  if (object.destroying_) return;
  objectsDoomed_ = true;
  // The whole tree is marked before its OnDestroy callbacks run, so Find already skips it and
  // components attached to it are not woken.
  MarkDestroying(object);
  RunDestroyCallbacks(object);
  object.transform_.Detach();
}

void ObjectRegistry::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (Transform* child : object.transform_.children_) MarkDestroying(child->owner_);
}

void ObjectRegistry::RunDestroyCallbacks(GameObject& object) {
  // The size is read anew on each pass, so a component added by OnDestroy is doomed too.
  for (std::size_t i = 0; i < object.components_.size(); ++i) DestroyComponentNow(*object.components_[i]);
  for (std::size_t i = 0; i < object.transform_.children_.size(); ++i)
    RunDestroyCallbacks(object.transform_.children_[i]->owner_);
}

void ObjectRegistry::DestroyComponentNow(Component& component) {
  if (component.destroying_) return;
  // Sleep comes before the mark, so GetComponent still finds the component during OnDisable but
  // not during OnDestroy. One that never awoke gets neither callback.
  Sleep(component);
  component.destroying_ = true;
  if (component.awoken_) Call(component, &Component::OnDestroy, "OnDestroy failed");
  doomedComponents_.push_back(&component);
}

void ObjectRegistry::Collect() {
  if (collecting_ || (doomedComponents_.empty() && !objectsDoomed_)) return;
  collecting_ = true;
  auto doomed = [](const Component* component) { return component->destroying_; };
  // The raw pointer lists are purged while the components still exist, because the test reads
  // through the pointers.
  std::erase_if(behaviours_, doomed);
  std::erase_if(pendingStart_, doomed);
  std::erase_if(pendingWake_, doomed);
  for (Component* component : doomedComponents_) {
    GameObject& owner = *component->owner_;
    if (owner.destroying_) continue;  // freed with its object below
    std::erase_if(owner.components_, [&](const auto& each) { return each.get() == component; });
  }
  doomedComponents_.clear();
  // Objects go last, since the loop above reads the owner through each doomed component.
  std::erase_if(objects_, [](const auto& object) { return object->destroying_; });
  objectsDoomed_ = false;
  collecting_ = false;
}

void ObjectRegistry::RunStarts() {
  // Repeats until the queue is empty, so components that go live during a Start are started in the
  // same pass.
  while (!pendingStart_.empty()) {
    std::vector<Component*> starting;
    starting.swap(pendingStart_);
    for (Component* component : starting) {
      // One that was disabled in the meantime is queued again when it is enabled.
      if (component->started_ || !component->live_) continue;
      component->started_ = true;
      Call(*component, &Component::Start, "Start failed");
    }
  }
}

void ObjectRegistry::FixedUpdate() { ForEachStarted(&Component::FixedUpdate, "FixedUpdate failed"); }
void ObjectRegistry::Update() { ForEachStarted(&Component::Update, "Update failed"); }
void ObjectRegistry::LateUpdate() { ForEachStarted(&Component::LateUpdate, "LateUpdate failed"); }

void ObjectRegistry::ForEachStarted(Callback callback, const char* failure) {
  // Components added meanwhile are not started yet, so the size seen first is enough.
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Component& component = *behaviours_[i];
    // Tested at its turn, so a component disabled earlier in the pass is skipped.
    if (component.live_ && component.started_) Call(component, callback, failure);
  }
}

void ObjectRegistry::Call(Component& component, Callback callback, const char* failure) {
  // A depth, since callbacks nest; SceneManager holds back scene changes while it is above zero.
  ++callDepth_;
  GuardedCall([&] { (component.*callback)(); }, failure, component.owner_->name);
  --callDepth_;
}

// Objects are scanned in creation order, so the oldest match wins.
GameObject* ObjectRegistry::Find(std::string_view name) const {
  for (const auto& object : objects_)
    if (object->activeInHierarchy_ && !object->destroying_ && object->name == name) return object.get();
  return nullptr;
}

std::vector<GameObject*> ObjectRegistry::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_)
    if (object->activeInHierarchy_ && !object->destroying_ && object->tag == tag) found.push_back(object.get());
  return found;
}

const std::vector<std::unique_ptr<GameObject>>& CurrentObjects() { return World::Current().objects.Objects(); }

void Destroy(GameObject* object, float delay) {
  if (object) object->world().objects.Destroy(*object, delay);
}

void Destroy(Component* component, float delay) {
  if (component) component->gameObject().world().objects.Destroy(*component, delay);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) object->world().scenes.DontDestroyOnLoad(*object);
}

}  // namespace brimhold
