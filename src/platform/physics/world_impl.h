#pragma once

// Private to the physics service: what a PhysicsWorld holds.

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/guarded_call.h"
#include "platform/physics/physics_world.h"

namespace brimhold {

namespace physics_detail {

enum class ColliderKind { Static, Body, Character };

struct ColliderEntry {
  ColliderId id;
  ColliderKind kind = ColliderKind::Static;
  UserRef owner;
  int layer = 0;
  bool isTrigger = false;
  BodyId body;
  ControllerId controller;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
};

struct BodyEntry {
  BodyId id;
  ColliderId collider;
  float mass = 1.0f;
  bool isKinematic = false;
  btRigidBody* rigidBody = nullptr;  // owned by the collider entry
};

struct JointEntry {
  BodyId a, b;
  std::unique_ptr<btTypedConstraint> constraint;
};

struct ControllerEntry {
  ControllerId id;
  ColliderId collider;
  CharacterSettings settings;
  Vec3 velocity;
  CollisionFlags flags = CollisionFlags::None;
  PhysicsWorld::ControllerHitHandler hitHandler;
};

using ColliderPair = std::pair<std::uint32_t, std::uint32_t>;

// Only pairs that can touch reach the narrow phase: layers that collide, not two
// unmoving objects, and no triggers (their overlaps are found by a query of their own).
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  physics_detail::PairFilter pairFilter;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  CollisionLayers layers;
  std::uint32_t nextId = 1;
  std::map<std::uint32_t, std::unique_ptr<physics_detail::ColliderEntry>> colliders;
  std::map<std::uint32_t, physics_detail::BodyEntry> bodies;
  std::map<std::uint32_t, physics_detail::ControllerEntry> controllers;
  std::map<std::uint32_t, physics_detail::JointEntry> joints;
  std::set<std::uint32_t> triggers;

  std::set<physics_detail::ColliderPair> triggerPairs;
  std::set<physics_detail::ColliderPair> contactPairs;
  TriggerHandler onTriggerEnter;
  TriggerHandler onTriggerExit;
  CollisionHandler onCollisionEnter;

  physics_detail::ColliderEntry* Find(ColliderId id);
  const physics_detail::ColliderEntry* Find(ColliderId id) const;
  physics_detail::BodyEntry* Find(BodyId id);
  const physics_detail::BodyEntry* Find(BodyId id) const;
  physics_detail::ControllerEntry* Find(ControllerId id);
  const physics_detail::ControllerEntry* Find(ControllerId id) const;

  // Puts an entry's object into the Bullet world with its layer's filter.
  void AddToWorld(physics_detail::ColliderEntry& entry);
  void RemoveFromWorld(physics_detail::ColliderEntry& entry);
  // Creates the shape and object of a collider entry and registers it.
  physics_detail::ColliderEntry& Register(std::unique_ptr<physics_detail::ColliderEntry> entry);
  void Unregister(ColliderId id);
  // Takes the joints of a body out before the body goes.
  void RemoveJointsOf(BodyId body);
  void RemoveAllJoints();

  // Whether a query or sweep made for `layer` (or a mask) should look at this object.
  bool LayersCollide(int layer, const btCollisionObject& object) const;
  static const physics_detail::ColliderEntry* EntryOf(const btCollisionObject* object);

  void UpdateTriggers(std::vector<TriggerNotice>& entered, std::vector<TriggerNotice>& exited);
  void UpdateContacts(std::vector<CollisionNotice>& entered);
};

namespace physics_detail {

// Builds a Bullet shape; sizes that are not positive and finite yield nullptr.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape);
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height);

// Calls a notice handler so that a failing one is logged, not thrown into the engine loop.
template <class Handler, class Notice> void Deliver(const Handler& handler, const Notice& notice) {
  if (handler) GuardedCall([&] { handler(notice); }, "Physics notice handler failed");
}

}  // namespace physics_detail

}  // namespace brimhold
