/*
 * Creates, moves, reshapes and destroys character capsules in the physics world. Each controller
 * entry names a separate collider entry, and that one owns the Bullet object and its shape. A move
 * is handed to CapsuleMover; the resulting flags and velocity are stored for later queries, and
 * the hits then go to the controller's handler. The Bullet transform holds the capsule's middle,
 * so positions gain settings.center on the way in and lose it on the way out.
 */
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/capsule_mover.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace brimhold {

using namespace physics_detail;

namespace {

// NaN fails the comparison and positive infinity fails the finiteness test, so only finite values
// from zero up pass.
bool IsNonNegative(float value) { return value >= 0 && std::isfinite(value); }

// The radius must be above zero, while height, step offset and skin width may be zero. The slope
// limit needs no finiteness test, since NaN and infinity both fall outside 0 to 90.
bool IsValid(const CharacterSettings& s) {
  return s.radius > 0 && std::isfinite(s.radius) && IsNonNegative(s.height) && IsFinite(s.center) &&
         IsNonNegative(s.stepOffset) && IsNonNegative(s.skinWidth) && s.slopeLimit >= 0 && s.slopeLimit <= 90;
}

}  // namespace

ControllerId PhysicsWorld::CreateController(const CharacterSettings& settings, Vec3 position, UserRef owner) {
  auto shape = MakeCapsule(settings.radius, settings.height);
  if (!shape || !IsValid(settings) || !IsFinite(position) || !impl_->layers.IsValid(settings.layer)) {
    LogError("Physics character refused: bad capsule settings, position or layer.");
    return {};
  }
  // Taken after the checks, so a refused capsule uses up no id.
  const ControllerId id{impl_->nextId++};
  auto entry = std::make_unique<ColliderEntry>();
  entry->kind = ColliderKind::Character;
  entry->owner = std::move(owner);
  entry->layer = settings.layer;
  entry->controller = id;
  entry->object = std::make_unique<btCollisionObject>();
  // Bullet keeps a bare pointer and does not own the shape. Moving the unique_ptr into the entry
  // below leaves the address unchanged and ties the shape's life to the entry.
  entry->object->setCollisionShape(shape.get());
  entry->object->setWorldTransform(MakeTransform(position + settings.center, Quat::Identity()));
  // Kinematic, so that rigid bodies are pushed by the capsule and never push it.
  entry->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  // Keeps Bullet from putting the capsule to sleep while it stands still.
  entry->object->setActivationState(DISABLE_DEACTIVATION);
  entry->shape = std::move(shape);
  const ColliderId collider = impl_->Register(std::move(entry)).id;
  impl_->controllers.emplace(id.value, ControllerEntry{id, collider, settings, {}, CollisionFlags::None, {}});
  return id;
}

void PhysicsWorld::DestroyController(ControllerId id) {
  ControllerEntry* controller = impl_->Find(id);
  if (!controller) return;
  // Copied before the erase, which ends the life of the entry that controller points to.
  const ColliderId collider = controller->collider;
  impl_->controllers.erase(id.value);
  impl_->Unregister(collider);
}

bool PhysicsWorld::Exists(ControllerId id) const { return impl_->Find(id) != nullptr; }

CollisionFlags PhysicsWorld::Move(ControllerId id, Vec3 motion, float dt) {
  ControllerEntry* controller = impl_->Find(id);
  if (!controller) return CollisionFlags::None;
  // A refused motion leaves place, flags and velocity as the previous move set them.
  if (!IsFinite(motion)) {
    LogWarning("Physics character move refused: the motion is not finite.");
    return controller->flags;
  }
  const Vec3 before = ControllerPosition(id);
  CapsuleMover mover(*impl_, *controller);
  controller->flags = mover.Move(ToBt(motion));
  // Velocity comes from the distance really covered, not the one asked for: a motion of 0.2
  // stopped after 0.05 with dt 0.02 gives 2.5. A dt that is zero, negative or not finite gives
  // zero.
  controller->velocity = dt > 0 && std::isfinite(dt) ? (ControllerPosition(id) - before) / dt : Vec3{};
  // Handlers may change the world, so they run after the move is complete and on a copy.
  const ControllerHitHandler handler = controller->hitHandler;
  for (const ControllerHit& hit : mover.Hits()) Deliver(handler, hit);
  // Looked up again because a handler may have destroyed this controller, which would leave the
  // earlier pointer dangling.
  return impl_->Find(id) ? impl_->Find(id)->flags : CollisionFlags::None;
}

CollisionFlags PhysicsWorld::LastFlags(ControllerId id) const {
  const ControllerEntry* controller = impl_->Find(id);
  return controller ? controller->flags : CollisionFlags::None;
}

// Answers from the last move, not from a fresh test of the ground, so a new or teleported capsule
// is not grounded until a move touches something below.
bool PhysicsWorld::IsGrounded(ControllerId id) const { return HasFlag(LastFlags(id), CollisionFlags::Below); }

Vec3 PhysicsWorld::ControllerVelocity(ControllerId id) const {
  const ControllerEntry* controller = impl_->Find(id);
  return controller ? controller->velocity : Vec3{};
}

Vec3 PhysicsWorld::ControllerPosition(ControllerId id) const {
  const ControllerEntry* controller = impl_->Find(id);
  if (!controller) return {};
  const ColliderEntry& collider = *impl_->Find(controller->collider);
  return FromBt(collider.object->getWorldTransform().getOrigin()) - controller->settings.center;
}

// Teleports without a sweep, so nothing is hit on the way. Flags and velocity are cleared because
// they described a move that ended elsewhere.
void PhysicsWorld::SetControllerPosition(ControllerId id, Vec3 position) {
  ControllerEntry* controller = impl_->Find(id);
  if (!controller || !IsFinite(position)) return;
  ColliderEntry& collider = *impl_->Find(controller->collider);
  collider.object->setWorldTransform(MakeTransform(position + controller->settings.center, Quat::Identity()));
  // Refreshes the broadphase bounds, which would otherwise still cover the old place.
  impl_->world.updateSingleAabb(collider.object.get());
  controller->velocity = {};
  controller->flags = CollisionFlags::None;
}

// The pointer leads into the live entry: it shows later changes and must not be kept past
// DestroyController.
const CharacterSettings* PhysicsWorld::Settings(ControllerId id) const {
  const ControllerEntry* controller = impl_->Find(id);
  return controller ? &controller->settings : nullptr;
}

namespace {

// Gives a character a capsule of new size, keeping its position.
void Reshape(PhysicsWorld::Impl& impl, ControllerEntry& controller, const CharacterSettings& next) {
  auto shape = MakeCapsule(next.radius, next.height);
  if (!shape || !IsValid(next)) {
    LogWarning("Physics character change refused: bad capsule size.");
    return;
  }
  ColliderEntry& collider = *impl.Find(controller.collider);
  // Worked out with the old center, before the settings are replaced. With the object at y 1 and
  // center y 1 the position is 0; a new center y of 0.5 then puts the object at 0.5.
  const Vec3 position = FromBt(collider.object->getWorldTransform().getOrigin()) - controller.settings.center;
  impl.RemoveFromWorld(collider);
  // The object must point at the new shape before the next line frees the old one.
  collider.object->setCollisionShape(shape.get());
  collider.shape = std::move(shape);
  collider.object->setWorldTransform(MakeTransform(position + next.center, Quat::Identity()));
  controller.settings = next;
  impl.AddToWorld(collider);
}

// Applies the change to a copy, so a refused one leaves the stored settings intact. Equal settings
// return early and spare the capsule a trip out of the world and back.
template <class Change> void Reconfigure(PhysicsWorld::Impl& impl, ControllerId id, Change change) {
  ControllerEntry* controller = impl.Find(id);
  if (!controller) return;
  CharacterSettings next = controller->settings;
  change(next);
  if (!(next == controller->settings)) Reshape(impl, *controller, next);
}

}  // namespace

void PhysicsWorld::SetHeight(ControllerId id, float height) {
  Reconfigure(*impl_, id, [height](CharacterSettings& s) { s.height = height; });
}

void PhysicsWorld::SetCenter(ControllerId id, Vec3 center) {
  Reconfigure(*impl_, id, [center](CharacterSettings& s) { s.center = center; });
}

void PhysicsWorld::SetRadius(ControllerId id, float radius) {
  Reconfigure(*impl_, id, [radius](CharacterSettings& s) { s.radius = radius; });
}

ColliderId PhysicsWorld::ColliderOf(ControllerId id) const {
  const ControllerEntry* controller = impl_->Find(id);
  return controller ? controller->collider : ColliderId{};
}

void PhysicsWorld::SetHitHandler(ControllerId id, ControllerHitHandler handler) {
  if (ControllerEntry* controller = impl_->Find(id)) controller->hitHandler = std::move(handler);
}

}  // namespace brimhold
