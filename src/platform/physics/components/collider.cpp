/*
 * Makes and removes the physics shape for an object and keeps the two poses in step. An enabled
 * Rigidbody on the object turns the shape into a body; otherwise it is a plain collider.
 * PhysicsScene calls PushPose before a step and PullPose after it, and dynamic_ decides which of
 * them acts.
 */
#include "platform/physics/components/collider.h"

#include "platform/engine/game_object.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold {

void Collider::OnEnable() { Create(); }
void Collider::OnDisable() { Remove(); }

void Collider::Rebuild() {
  Remove();
  if (isActiveAndEnabled()) Create();
}

// The offset turns with the object: a center of (0, 0, 1) on an object turned 180 degrees about Y
// lies at -1 on Z from it.
Vec3 Collider::WorldCenter() const { return transform().position() + transform().rotation() * center; }

void Collider::Create() {
  PhysicsScene& scene = PhysicsScene::Current();
  ownerId_ = scene.Register(*this);
  ColliderDesc desc;
  desc.shape = shape;
  desc.rotation = transform().rotation();
  desc.position = WorldCenter();
  desc.layer = gameObject().layer;
  desc.isTrigger = isTrigger;
  desc.owner = UserRef{ownerId_, gameObject().tag, node};
  const Rigidbody* rigidbody = GetComponent<Rigidbody>();
  if (rigidbody && rigidbody->isActiveAndEnabled()) {
    body_ = scene.world().CreateBody(desc, rigidbody->settings);
    collider_ = scene.world().ColliderOf(body_);
    dynamic_ = !rigidbody->settings.isKinematic;
  } else {
    collider_ = scene.world().CreateCollider(desc);
    dynamic_ = false;
  }
  // Remembering the pose just created keeps the next PushPose from sending it again.
  pushedPosition_ = desc.position;
  pushedRotation_ = desc.rotation;
  scene.Track(*this);
}

void Collider::Remove() {
  // An owner id of 0 means nothing has been made, so Rebuild and a repeated Remove are harmless
  // here.
  if (ownerId_ == 0) return;
  PhysicsScene& scene = PhysicsScene::Current();
  scene.world().DestroyCollider(collider_);
  scene.Unregister(ownerId_);
  scene.Untrack(*this);
  collider_ = {};
  body_ = {};
  ownerId_ = 0;
}

void Collider::PushPose() {
  if (dynamic_ || !collider_) return;
  const Quat rotation = transform().rotation();
  const Vec3 position = WorldCenter();
  // An object that has not moved is not sent to the world again.
  if (position == pushedPosition_ && rotation == pushedRotation_) return;
  pushedPosition_ = position;
  pushedRotation_ = rotation;
  PhysicsWorld& world = PhysicsScene::Current().world();
  if (body_)
    world.SetPose(body_, position, rotation);
  else
    world.SetColliderPose(collider_, position, rotation);
}

void Collider::PullPose() {
  if (!dynamic_ || !body_) return;
  PhysicsWorld& world = PhysicsScene::Current().world();
  const Quat rotation = world.Rotation(body_);
  // Reverses WorldCenter: the body sits at the shape's middle, so the turned center is subtracted
  // to find the object's place.
  transform().SetPositionAndRotation(world.Position(body_) - rotation * center, rotation);
}

}  // namespace brimhold
