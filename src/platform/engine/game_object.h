#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"

namespace brimhold {

class Scene;
class World;

// A scene object: name, tag, layer, active flag, transform and components. Objects are made
// with GameObject::Create (or from a template) and freed by Destroy at the end of a frame;
// keep a Handle<GameObject> rather than a pointer across frames.
class GameObject final : public EngineObject {
public:
  // A new active object in the scene being built, else the active scene.
  static GameObject* Create(std::string name = "GameObject");
  static GameObject* Create(std::string name, Transform* parent);

  // The first active object with this name, or nullptr.
  static GameObject* Find(std::string_view name);
  // Every active object with this tag.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  GameObject(World& world, std::string objectName);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  bool CompareTag(std::string_view other) const { return tag == other; }
  bool activeSelf() const { return activeSelf_; }
  // Active itself and all its parents.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable or OnDisable on the components whose state changes (children too).
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  World& world() const { return world_; }
  bool IsBeingDestroyed() const { return destroying_; }

  // Adds a component built from args. On an active object it wakes at once (Awake, then
  // OnEnable) unless a scene or template is being built, in which case it wakes when the
  // build is done, after its fields were set.
  template <class T, class... Args> T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T> T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* match = Usable<T>(*component)) return match;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (auto* match = Usable<T>(*component)) found.push_back(match);
    return found;
  }
  // Depth first, this object first; inactive objects only with includeInactive.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (const Transform* child : transform_.children())
      if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then each parent up to the root.
  template <class T> T* GetComponentInParent() const {
    for (const Transform* at = &transform_; at; at = at->parent())
      if (auto* found = at->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
  friend class ObjectRegistry;
  friend class SceneManager;
  friend class Transform;

  template <class T> static T* Usable(Component& component) {
    return component.IsBeingDestroyed() ? nullptr : dynamic_cast<T*>(&component);
  }
  template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* own : GetComponents<T>()) found.push_back(own);
    for (const Transform* child : transform_.children()) child->gameObject().CollectInChildren(found, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  // Moves this object and its children to the scene (roots lists are the caller's).
  void AssignScene(Scene* scene);

  World& world_;
  Transform transform_{*this};
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }

}  // namespace brimhold
