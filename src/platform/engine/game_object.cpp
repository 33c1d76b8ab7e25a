/*
 * Forwards creation, lookup, activation and attachment to the object registry of a world: the
 * static calls use World::Current(), the others the world the object was built with.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/world.h"

namespace brimhold {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(world) {}

GameObject* GameObject::Create(std::string name) {
  World& world = World::Current();
  return world.objects.CreateObject(std::move(name), world.scenes.SceneForNewObjects());
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* object = Create(std::move(name));
  // The object was created as a scene root; a null parent leaves it one.
  if (parent) object->transform_.SetParent(parent, false);
  return object;
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().objects.Find(name); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return World::Current().objects.FindWithTag(tag);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Stored first, because RefreshActive derives the hierarchy state from it; under an inactive
  // parent only this flag changes.
  activeSelf_ = active;
  world_.objects.RefreshActive(*this);
}

void GameObject::AssignScene(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_.children()) child->gameObject().AssignScene(scene);
}

void GameObject::Attach(std::unique_ptr<Component> component) { world_.objects.Attach(*this, std::move(component)); }

}  // namespace brimhold
