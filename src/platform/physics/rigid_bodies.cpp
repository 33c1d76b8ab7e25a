/*
 * Creates, moves and pushes the rigid bodies of a PhysicsWorld on top of Bullet. Each body is held
 * in two records: a ColliderEntry owns the Bullet shape and object, while a BodyEntry keeps the
 * mass, the kinematic flag and a borrowed pointer to the same object. ApplyMotionType alone writes
 * mass and motion flags into Bullet, so creation, SetKinematic and SetMass all go through it.
 * Changes of pose or velocity and pushes also wake the body, because Bullet does not integrate a
 * sleeping one.
 */
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace brimhold {

using namespace physics_detail;

namespace {

// Mass properties and flags of a body for its kinematic state. A kinematic body has no
// mass for the solver and never sleeps, since something outside moves it.
void ApplyMotionType(btRigidBody& body, float mass, bool kinematic) {
  if (kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Must follow setMassProps, which marks a body of zero mass as static; that flag is cleared
    // here so that Bullet treats the body as moving.
    body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                           ~btCollisionObject::CF_STATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Forced, because plain setActivationState cannot leave the DISABLE_DEACTIVATION state that a
    // kinematic body was given.
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  // The world-space inertia is derived from the local one and the rotation, so it has to be
  // recomputed after either branch.
  body.updateInertiaTensor();
}

// NaN fails the comparison, and infinity fails isfinite.
bool IsPositiveMass(float mass) { return mass > 0 && std::isfinite(mass); }

}  // namespace

BodyId PhysicsWorld::CreateBody(const ColliderDesc& collider, const BodyDesc& desc) {
  auto shape = MakeShape(collider.shape);
  if (!shape || !IsFinite(collider.position) || !impl_->layers.IsValid(collider.layer) || !IsPositiveMass(desc.mass)) {
    LogError("Physics body refused: bad shape, position, layer or mass.");
    return {};
  }
  // Without a motion state Bullet starts from m_startWorldTransform. The inertia is still zero
  // here; ApplyMotionType fills it in for a dynamic body.
  btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, shape.get());
  info.m_startWorldTransform = MakeTransform(collider.position, collider.rotation);
  info.m_linearDamping = desc.linearDamping;
  info.m_angularDamping = desc.angularDamping;
  info.m_friction = desc.friction;
  info.m_restitution = desc.restitution;
  auto body = std::make_unique<btRigidBody>(info);
  ApplyMotionType(*body, desc.mass, desc.isKinematic);

  const BodyId id{impl_->nextId++};
  auto entry = std::make_unique<ColliderEntry>();
  entry->kind = ColliderKind::Body;
  entry->owner = collider.owner;
  entry->layer = collider.layer;
  entry->isTrigger = collider.isTrigger;
  entry->body = id;
  entry->shape = std::move(shape);
  // Taken before the move below empties `body`; the BodyEntry borrows this pointer while the
  // collider entry owns the object.
  btRigidBody* rigidBody = body.get();
  entry->object = std::move(body);
  const ColliderId colliderId = impl_->Register(std::move(entry)).id;
  impl_->bodies.emplace(id.value, BodyEntry{id, colliderId, desc.mass, desc.isKinematic, rigidBody});
  return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
  BodyEntry* body = impl_->Find(id);
  if (!body) return;
  // Copied first, since the erase destroys the entry it is read from.
  const ColliderId collider = body->collider;
  impl_->bodies.erase(id.value);
  impl_->Unregister(collider);
}

bool PhysicsWorld::Exists(BodyId id) const { return impl_->Find(id) != nullptr; }

ColliderId PhysicsWorld::ColliderOf(BodyId id) const {
  const BodyEntry* body = impl_->Find(id);
  return body ? body->collider : ColliderId{};
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
  const BodyEntry* body = impl_->Find(id);
  return body && body->isKinematic;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  BodyEntry* body = impl_->Find(id);
  if (!body || body->isKinematic == kinematic) return;
  // Re-adding the body lets the broad phase see its new motion type.
  ColliderEntry& entry = *impl_->Find(body->collider);
  impl_->RemoveFromWorld(entry);
  // BodyEntry::mass survives the kinematic phase, so a body of mass 5 has none in Bullet while
  // kinematic and gets 5 back when it turns dynamic.
  body->isKinematic = kinematic;
  ApplyMotionType(*body->rigidBody, body->mass, kinematic);
  impl_->AddToWorld(entry);
}

float PhysicsWorld::Mass(BodyId id) const {
  const BodyEntry* body = impl_->Find(id);
  return body ? body->mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  BodyEntry* body = impl_->Find(id);
  if (!body) return;
  if (!IsPositiveMass(mass)) {
    LogWarning("Physics mass refused: it must be positive.");
    return;
  }
  body->mass = mass;
  // For a kinematic body the new mass is only stored: Mass reports it at once, but Bullet receives
  // it when SetKinematic(id, false) runs.
  if (!body->isKinematic) ApplyMotionType(*body->rigidBody, mass, false);
}

Vec3 PhysicsWorld::Position(BodyId id) const {
  const BodyEntry* body = impl_->Find(id);
  return body ? FromBt(body->rigidBody->getWorldTransform().getOrigin()) : Vec3{};
}

Quat PhysicsWorld::Rotation(BodyId id) const {
  const BodyEntry* body = impl_->Find(id);
  return body ? FromBt(body->rigidBody->getWorldTransform().getRotation()) : Quat::Identity();
}

void PhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
  BodyEntry* body = impl_->Find(id);
  if (!body || !IsFinite(position)) return;
  const btTransform transform = MakeTransform(position, rotation);
  body->rigidBody->setWorldTransform(transform);
  // A kinematic body keeps its old interpolation pose, because Bullet derives its velocity from
  // the gap between the two poses: moved 0.1 before a step of 0.02, it counts as moving at 5 and
  // pushes its contacts accordingly. A dynamic body gets both poses, so the jump adds no such gap,
  // and its velocity stays as it was.
  if (!body->isKinematic) body->rigidBody->setInterpolationWorldTransform(transform);
  body->rigidBody->activate(true);
  // Refreshes the broad phase bounds now, so that queries made before the next Step find the body
  // at its new place.
  impl_->world.updateSingleAabb(body->rigidBody);
}

Vec3 PhysicsWorld::Velocity(BodyId id) const {
  const BodyEntry* body = impl_->Find(id);
  return body ? FromBt(body->rigidBody->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetVelocity(BodyId id, Vec3 velocity) {
  BodyEntry* body = impl_->Find(id);
  // A kinematic body's velocity comes from its pose changes, so a value set here is ignored.
  if (!body || body->isKinematic || !IsFinite(velocity)) return;
  body->rigidBody->setLinearVelocity(ToBt(velocity));
  body->rigidBody->activate(true);
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  const BodyEntry* body = impl_->Find(id);
  return body ? FromBt(body->rigidBody->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 velocity) {
  BodyEntry* body = impl_->Find(id);
  if (!body || body->isKinematic || !IsFinite(velocity)) return;
  body->rigidBody->setAngularVelocity(ToBt(velocity));
  body->rigidBody->activate(true);
}

namespace {

// The dynamic body a push may act on, or nullptr.
btRigidBody* Pushable(BodyEntry* body, Vec3 amount) {
  if (!body || body->isKinematic || !IsFinite(amount)) return nullptr;
  // Bullet's apply calls do not wake a body themselves, so a push on a sleeping one would
  // otherwise have no effect.
  body->rigidBody->activate(true);
  return body->rigidBody;
}

}  // namespace

void PhysicsWorld::AddForce(BodyId id, Vec3 force) {
  // Forces add up until the step uses them: two calls with 10 act as 20.
  if (btRigidBody* body = Pushable(impl_->Find(id), force)) body->applyCentralForce(ToBt(force));
}

void PhysicsWorld::AddForceAtPosition(BodyId id, Vec3 force, Vec3 point) {
  btRigidBody* body = Pushable(impl_->Find(id), force);
  if (!body || !IsFinite(point)) return;
  // Bullet wants the offset from the centre of mass, not a world point. With the centre at (0, 1,
  // 0), a force (0, 10, 0) at (1, 1, 0) has offset (1, 0, 0) and gives a torque of (0, 0, 10).
  body->applyForce(ToBt(force), ToBt(point) - body->getCenterOfMassPosition());
}

void PhysicsWorld::AddImpulse(BodyId id, Vec3 impulse) {
  // The velocity changes by impulse over mass, so 10 on a mass of 5 adds 2.
  if (btRigidBody* body = Pushable(impl_->Find(id), impulse)) body->applyCentralImpulse(ToBt(impulse));
}

}  // namespace brimhold
