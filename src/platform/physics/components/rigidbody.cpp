/*
 * Connects a rigid body component to the body that its object's Collider holds in the physics
 * world. Enabling or disabling rebuilds the collider, and the operations look the body up afresh
 * through id(), which is none without a collider or while the component is disabled. No body id is
 * kept here, so a rebuild leaves none stale.
 */
#include "platform/physics/components/rigidbody.h"

#include "platform/engine/game_object.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/physics_scene.h"

namespace brimhold {

void Rigidbody::OnEnable() { RebuildCollider(); }
void Rigidbody::OnDisable() { RebuildCollider(); }

void Rigidbody::RebuildCollider() {
  if (Collider* collider = GetComponent<Collider>()) collider->Rebuild();
}

BodyId Rigidbody::id() const {
  const Collider* collider = GetComponent<Collider>();
  return collider && isActiveAndEnabled() ? collider->body() : BodyId{};
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (settings.isKinematic == kinematic) return;
  settings.isKinematic = kinematic;
  Collider* collider = GetComponent<Collider>();
  // The setting above is kept even without a body; only a live one needs the world told.
  if (!collider || !id()) return;
  PhysicsScene::Current().world().SetKinematic(id(), kinematic);
  collider->dynamic_ = !kinematic;
}

void Rigidbody::SetMass(float mass) {
  PhysicsWorld& world = PhysicsScene::Current().world();
  if (const BodyId body = id()) {
    world.SetMass(body, mass);
    // Reads the mass back so that settings holds what the world uses, not what was asked for.
    settings.mass = world.Mass(body);
  } else if (mass > 0) {
    settings.mass = mass;
  }
}

Vec3 Rigidbody::velocity() const { return PhysicsScene::Current().world().Velocity(id()); }
void Rigidbody::SetVelocity(Vec3 velocity) { PhysicsScene::Current().world().SetVelocity(id(), velocity); }
void Rigidbody::AddForce(Vec3 force) { PhysicsScene::Current().world().AddForce(id(), force); }
void Rigidbody::AddImpulse(Vec3 impulse) { PhysicsScene::Current().world().AddImpulse(id(), impulse); }

}  // namespace brimhold
