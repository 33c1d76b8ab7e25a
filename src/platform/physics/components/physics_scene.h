#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/physics/components/physics_listener.h"
#include "platform/physics/physics_world.h"

namespace brimhold {

class ClientContext;
class Component;

// The bridge between one client's scene objects and its physics world. Components that put
// something into the world get an owner id here, so a collider found by a query or named
// by a notice leads back to its component and object (none once the object is destroyed).
// It drives the world from the engine's fixed step: static and kinematic colliders follow
// their objects before the step, dynamic bodies move their objects after it, and trigger
// and collision notices go to the PhysicsListener components of the objects involved.
class PhysicsScene {
public:
  static PhysicsScene& Current();
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  PhysicsWorld& world() { return world_; }

  std::uint64_t Register(Component& owner);
  void Unregister(std::uint64_t id);
  // The component that put the collider into the world, or null.
  Component* OwnerOf(ColliderId collider) const;
  GameObject* ObjectOf(ColliderId collider) const;
  GameObject* ObjectOf(const RaycastHit& hit) const { return ObjectOf(hit.collider); }

  void Track(Collider& collider);
  void Untrack(Collider& collider);

  // One fixed step; the engine calls it.
  void Step(float dt);

private:
  void OnTrigger(const TriggerNotice& notice, bool entered);
  void OnCollision(const CollisionNotice& notice);
  Collision Describe(ColliderId other, Vec3 point, Vec3 normal) const;

  ClientContext& context_;
  PhysicsWorld& world_;
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, Handle<Component>> owners_;
  std::vector<Handle<Collider>> colliders_;
};

// Calls a notice on every active, enabled listener of an object; guarded.
void NotifyListeners(GameObject& object, const std::function<void(PhysicsListener&)>& notice);

}  // namespace brimhold
