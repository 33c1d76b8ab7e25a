/*
 * Connects one client's physics world with its components. The engine's physics step pushes object
 * poses into the world, steps it and pulls dynamic poses back. Notices from the world name
 * colliders; these are traced through the owner id in their UserRef to a registered component and
 * its game object, whose listeners are then called. Listeners may destroy or disable things, so
 * components and objects are held by handles and checked again before use.
 */
#include "platform/physics/components/physics_scene.h"

#include <algorithm>
#include <string>

#include "platform/context/client_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/guarded_call.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold {

PhysicsScene& PhysicsScene::Current() { return ClientContext::Current().Get<PhysicsScene>(); }

PhysicsScene::PhysicsScene() : context_(ClientContext::Current()), world_(CurrentPhysicsWorld()) {
  Engine::Current().SetPhysicsStep([this](float dt) { Step(dt); });
  world_.SetTriggerEnterHandler([this](const TriggerNotice& notice) { OnTrigger(notice, true); });
  world_.SetTriggerExitHandler([this](const TriggerNotice& notice) { OnTrigger(notice, false); });
  world_.SetCollisionEnterHandler([this](const CollisionNotice& notice) { OnCollision(notice); });
}

PhysicsScene::~PhysicsScene() {
  // Engine and world are looked up with Find because either may be gone by now. Those still there
  // must drop the handlers, which capture this.
  if (Engine* engine = context_.Find<Engine>()) engine->SetPhysicsStep({});
  if (PhysicsWorld* world = context_.Find<PhysicsWorld>()) {
    world->SetTriggerEnterHandler({});
    world->SetTriggerExitHandler({});
    world->SetCollisionEnterHandler({});
  }
}

std::uint64_t PhysicsScene::Register(Component& owner) {
  const std::uint64_t id = nextId_++;
  owners_.emplace(id, Handle<Component>(&owner));
  return id;
}

void PhysicsScene::Unregister(std::uint64_t id) { owners_.erase(id); }

// Yields null when the collider has no owner record, when its component was unregistered, or when
// the handle no longer leads to a live component.
Component* PhysicsScene::OwnerOf(ColliderId collider) const {
  const UserRef* ref = world_.Owner(collider);
  if (!ref) return nullptr;
  const auto it = owners_.find(ref->object);
  return it == owners_.end() ? nullptr : it->second.Get();
}

// Objects already being destroyed count as absent, so no notice is sent to them or about them.
GameObject* PhysicsScene::ObjectOf(ColliderId collider) const {
  Component* owner = OwnerOf(collider);
  return owner && !owner->gameObject().IsBeingDestroyed() ? &owner->gameObject() : nullptr;
}

void PhysicsScene::Track(Collider& collider) { colliders_.emplace_back(&collider); }

void PhysicsScene::Untrack(Collider& collider) {
  // Also sweeps out handles whose collider has died, so the list does not gather dead entries.
  std::erase_if(colliders_, [&](const Handle<Collider>& each) { return !each || each.Get() == &collider; });
}

void PhysicsScene::Step(float dt) {
  // Poses go in before the step so that it works with where the objects are now. PushPose calls no
  // listeners, so the list can be walked directly.
  for (const Handle<Collider>& collider : colliders_)
    if (collider) collider->PushPose();
  world_.Step(dt);
  // Notices may have disabled colliders; the list is walked on a copy.
  const std::vector<Handle<Collider>> tracked = colliders_;
  for (const Handle<Collider>& collider : tracked)
    if (collider) collider->PullPose();
}

Collision PhysicsScene::Describe(ColliderId other, Vec3 point, Vec3 normal) const {
  Collision collision;
  collision.gameObject = ObjectOf(other);
  collision.collider = dynamic_cast<Collider*>(OwnerOf(other));
  collision.rigidbody = collision.gameObject ? collision.gameObject->GetComponent<Rigidbody>() : nullptr;
  collision.point = point;
  collision.normal = normal;
  return collision;
}

// Tells both sides, the trigger's object first. If either object is already gone, neither side
// hears of it.
void PhysicsScene::OnTrigger(const TriggerNotice& notice, bool entered) {
  const Handle<GameObject> trigger = ObjectOf(notice.trigger);
  const Handle<GameObject> other = ObjectOf(notice.other);
  if (!trigger || !other) return;
  auto tell = [entered](GameObject& about) {
    return [entered, &about](PhysicsListener& listener) {
      entered ? listener.OnTriggerEnter(about) : listener.OnTriggerExit(about);
    };
  };
  NotifyListeners(*trigger, tell(*other));
  // Checked again because the first round of listeners may have destroyed either object, and each
  // notice needs both.
  if (trigger && other) NotifyListeners(*other, tell(*trigger));
}

void PhysicsScene::OnCollision(const CollisionNotice& notice) {
  const Handle<GameObject> first = ObjectOf(notice.collider);
  const Handle<GameObject> second = ObjectOf(notice.other);
  if (!first || !second) return;
  // Both descriptions are built before any listener runs. The normal is flipped for the second
  // side so that each object gets one pointing towards itself: (0, 1, 0) for the first becomes (0,
  // -1, 0) for the second.
  const Collision aboutSecond = Describe(notice.other, notice.point, notice.normal);
  const Collision aboutFirst = Describe(notice.collider, notice.point, -notice.normal);
  NotifyListeners(*first, [&](PhysicsListener& listener) { listener.OnCollisionEnter(aboutSecond); });
  if (first && second)
    NotifyListeners(*second, [&](PhysicsListener& listener) { listener.OnCollisionEnter(aboutFirst); });
}

void NotifyListeners(GameObject& object, const std::function<void(PhysicsListener&)>& notice) {
  // The listeners are gathered before the first call, so one that adds or removes components does
  // not disturb the walk. A listener added meanwhile does not hear this notice.
  std::vector<Handle<Component>> listeners;
  for (Component* component : object.GetComponents<Component>())
    if (dynamic_cast<PhysicsListener*>(component) && component->isActiveAndEnabled()) listeners.emplace_back(component);
  for (const Handle<Component>& component : listeners) {
    // An earlier listener may have destroyed or disabled this one since the list was made.
    if (!component || !component->isActiveAndEnabled()) continue;
    // Each call is guarded on its own, so one that throws does not keep the rest from being told.
    GuardedCall([&] { notice(dynamic_cast<PhysicsListener&>(*component)); }, "Physics notice failed", object.name);
  }
}

}  // namespace brimhold
