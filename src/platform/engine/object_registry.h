#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace brimhold {

class Scene;
class World;

// Owns every object of one client and runs the component life cycle: waking (Awake,
// OnEnable), Start, the per-frame callbacks, disabling and the deferred destruction.
// Callbacks are guarded: one that throws is logged and the frame goes on.
class ObjectRegistry {
public:
  explicit ObjectRegistry(World& world) : world_(world) {}
  // Frees what is left without callbacks: the client is going away.
  ~ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  GameObject* CreateObject(std::string name, Scene& scene);
  void Attach(GameObject& object, std::unique_ptr<Component> component);
  void SetEnabled(Component& component, bool enabled);
  // Brings activeInHierarchy of the object and its children up to date.
  void RefreshActive(GameObject& object);

  // While a build is open, new components wait with their Awake until the outermost
  // build closes, so their fields can be set first.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }

  // Deferred: the object or component goes in the destruction slot at least delay
  // seconds (scaled) from now.
  void Destroy(GameObject& object, float delay);
  void Destroy(Component& component, float delay);
  // At once, for scene unloads between frames; call Collect() afterwards.
  void DestroyNow(GameObject& object);
  void Collect();

  // Frame slots, called by the engine loop.
  void RunStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void DestroyDue();

  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  // Live objects, in order of creation.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  // True while a component callback runs.
  bool InCallback() const { return callDepth_ > 0; }

private:
  struct PendingDestroy {
    Handle<GameObject> object;
    Handle<Component> component;
    double due;
  };
  using Callback = void (Component::*)();

  void Wake(Component& component);
  void Sleep(Component& component);
  void DestroyComponentNow(Component& component);
  void MarkDestroying(GameObject& object);
  void RunDestroyCallbacks(GameObject& object);
  void ForEachStarted(Callback callback, const char* failure);
  void Call(Component& component, Callback callback, const char* failure);

  World& world_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;  // every component, in order of adding
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingWake_;
  std::vector<Component*> doomedComponents_;
  std::vector<PendingDestroy> pendingDestroy_;
  int buildDepth_ = 0;
  int callDepth_ = 0;
  bool objectsDoomed_ = false;
  bool collecting_ = false;
};

// The current client's objects, in order of creation.
const std::vector<std::unique_ptr<GameObject>>& CurrentObjects();

// Objects and components by type in the current client: the first on an active object,
// or all of them.
template <class T> T* FindObjectOfType();
template <class T> std::vector<T*> FindObjectsOfType();

// Deferred to the end of the frame (or later with a delay). Null is ignored.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Keeps the object (its root, for a child) across single scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace brimhold

template <class T> T* brimhold::FindObjectOfType() {
  for (const auto& object : CurrentObjects())
    if (object->activeInHierarchy() && !object->IsBeingDestroyed())
      if (T* found = object->template GetComponent<T>()) return found;
  return nullptr;
}

template <class T> std::vector<T*> brimhold::FindObjectsOfType() {
  std::vector<T*> found;
  for (const auto& object : CurrentObjects())
    if (object->activeInHierarchy() && !object->IsBeingDestroyed())
      for (T* each : object->template GetComponents<T>()) found.push_back(each);
  return found;
}
