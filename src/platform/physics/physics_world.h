#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/physics/character_settings.h"
#include "platform/physics/collision_layers.h"
#include "platform/physics/physics_ids.h"
#include "platform/physics/physics_results.h"
#include "platform/physics/physics_shapes.h"

namespace brimhold {

// The physics of one client: static colliders, rigid bodies, character capsules,
// queries and notices. It knows nothing of scene objects; each collider carries a UserRef
// that the engine maps back to its object. Operations on a handle that is gone do
// nothing and answer a neutral value.
class PhysicsWorld {
public:
  using TriggerHandler = std::function<void(const TriggerNotice&)>;
  using CollisionHandler = std::function<void(const CollisionNotice&)>;
  using ControllerHitHandler = std::function<void(const ControllerHit&)>;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  CollisionLayers& Layers();
  // Applies a change of which layers collide to everything already in the world.
  void SetLayerCollision(int a, int b, bool collide);

  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;

  // Advances the simulation by one fixed step, then delivers trigger and collision
  // notices. Steps that are not positive and finite are refused.
  void Step(float dt);

  // --- colliders
  ColliderId CreateCollider(const ColliderDesc& desc);
  void DestroyCollider(ColliderId id);
  bool Exists(ColliderId id) const;
  const UserRef* Owner(ColliderId id) const;
  void SetOwner(ColliderId id, UserRef owner);
  int Layer(ColliderId id) const;
  void SetLayer(ColliderId id, int layer);
  bool IsTrigger(ColliderId id) const;
  // Moves a static collider (a carried flag's trigger); bodies and characters move
  // through their own operations.
  void SetColliderPose(ColliderId id, Vec3 position, Quat rotation);
  Vec3 ColliderPosition(ColliderId id) const;
  // The body the collider belongs to, none for a static one.
  BodyId BodyOf(ColliderId id) const;

  // --- rigid bodies (each with one collider)
  BodyId CreateBody(const ColliderDesc& collider, const BodyDesc& body);
  void DestroyBody(BodyId id);
  bool Exists(BodyId id) const;
  ColliderId ColliderOf(BodyId id) const;
  bool IsKinematic(BodyId id) const;
  void SetKinematic(BodyId id, bool kinematic);
  float Mass(BodyId id) const;
  void SetMass(BodyId id, float mass);
  Vec3 Position(BodyId id) const;
  Quat Rotation(BodyId id) const;
  // Teleports a body; a kinematic one carries what touches it along.
  void SetPose(BodyId id, Vec3 position, Quat rotation);
  Vec3 Velocity(BodyId id) const;
  void SetVelocity(BodyId id, Vec3 velocity);
  Vec3 AngularVelocity(BodyId id) const;
  void SetAngularVelocity(BodyId id, Vec3 velocity);
  // A force acts during the next step; an impulse changes the velocity at once.
  // Kinematic bodies ignore both.
  void AddForce(BodyId id, Vec3 force);
  void AddForceAtPosition(BodyId id, Vec3 force, Vec3 point);
  void AddImpulse(BodyId id, Vec3 impulse);

  // --- joints
  // Holds two bodies together at a point given in world space; each may still turn about
  // it, and the two no longer collide with each other. A joint goes with either body.
  JointId CreateBallJoint(BodyId a, BodyId b, Vec3 pivot);
  void DestroyJoint(JointId id);
  bool Exists(JointId id) const;

  // --- character capsules
  ControllerId CreateController(const CharacterSettings& settings, Vec3 position, UserRef owner);
  void DestroyController(ControllerId id);
  bool Exists(ControllerId id) const;
  // Moves by `motion`, sliding along what it meets, climbing steps up to the step offset
  // and walkable slopes up to the slope limit. `dt` is the frame time the motion covers;
  // it gives the controller's velocity.
  CollisionFlags Move(ControllerId id, Vec3 motion, float dt);
  CollisionFlags LastFlags(ControllerId id) const;
  bool IsGrounded(ControllerId id) const;
  Vec3 ControllerVelocity(ControllerId id) const;
  Vec3 ControllerPosition(ControllerId id) const;
  void SetControllerPosition(ControllerId id, Vec3 position);
  const CharacterSettings* Settings(ControllerId id) const;
  void SetHeight(ControllerId id, float height);
  void SetCenter(ControllerId id, Vec3 center);
  void SetRadius(ControllerId id, float radius);
  ColliderId ColliderOf(ControllerId id) const;
  void SetHitHandler(ControllerId id, ControllerHitHandler handler);

  // --- queries. Triggers are left out unless asked for.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    LayerMask mask = LayerMask::Everything(),
                                    QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every collider the ray crosses, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     LayerMask mask = LayerMask::Everything(),
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Sweeps a sphere; colliders the sphere starts inside and `ignore` (the caster's own
  // capsule) are passed through.
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       ColliderId ignore = {}, LayerMask mask = LayerMask::Everything()) const;
  // Whether a capsule from `bottom` to `top` (the centres of its end spheres) overlaps
  // a collider.
  bool CheckCapsule(Vec3 bottom, Vec3 top, float radius, LayerMask mask = LayerMask::Everything(),
                    ColliderId ignore = {}) const;

  // --- notices, delivered at the end of Step
  void SetTriggerEnterHandler(TriggerHandler handler);
  void SetTriggerExitHandler(TriggerHandler handler);
  void SetCollisionEnterHandler(CollisionHandler handler);

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

// The physics world of the current client context.
PhysicsWorld& CurrentPhysicsWorld();

}  // namespace brimhold
