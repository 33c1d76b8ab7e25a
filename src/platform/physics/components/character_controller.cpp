/*
 * Ties a character capsule in the physics world to a game object. Enabling registers the component
 * and makes the capsule, and disabling undoes both. Move first carries over any outside change of
 * the transform, lets the world move the capsule, writes the result back to the transform and then
 * tells the listeners. The world's hit handler only collects hits, so listeners run once object
 * and capsule agree.
 */
#include "platform/physics/components/character_controller.h"

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold {

void CharacterController::OnEnable() {
  PhysicsScene& scene = PhysicsScene::Current();
  // Registered first, because the id goes into the capsule's UserRef and is how a hit is later
  // traced back to this component.
  ownerId_ = scene.Register(*this);
  placed_ = transform().position();
  controller_ = scene.world().CreateController(settings, placed_, UserRef{ownerId_, gameObject().tag, ""});
  // The handler captures this, so the controller must not outlive the component's enabled time;
  // OnDisable destroys it.
  scene.world().SetHitHandler(controller_, [this](const ControllerHit& hit) { hits_.push_back(hit); });
}

void CharacterController::OnDisable() {
  PhysicsScene& scene = PhysicsScene::Current();
  scene.world().DestroyController(controller_);
  scene.Unregister(ownerId_);
  controller_ = {};
  ownerId_ = 0;
}

CollisionFlags CharacterController::Move(Vec3 motion) {
  if (!controller_) {
    LogWarning("Move called on a character controller that is not active.", gameObject().name);
    return CollisionFlags::None;
  }
  PhysicsWorld& world = PhysicsScene::Current().world();
  // A transform that differs from where the last move left it was changed from outside, so the
  // capsule is teleported there before moving. This also resets its flags and velocity.
  if (!(transform().position() == placed_)) world.SetControllerPosition(controller_, transform().position());
  hits_.clear();
  const CollisionFlags flags = world.Move(controller_, motion, Time::Current().deltaTime());
  placed_ = world.ControllerPosition(controller_);
  transform().SetPosition(placed_);
  std::vector<ControllerHit> hits;
  // Hits are taken out of the member first, since a listener may call Move again, which clears and
  // refills hits_ while this list is still being walked.
  hits.swap(hits_);
  Notify(hits);
  return flags;
}

void CharacterController::Notify(const std::vector<ControllerHit>& hits) {
  if (hits.empty()) return;
  // Components come grouped by object, so neighbours are enough to list each object once.
  std::vector<Handle<GameObject>> listening;
  // Handles are held rather than pointers, as a listener may destroy one of these objects between
  // two hits.
  for (PhysicsListener* listener : gameObject().GetComponentsInChildren<PhysicsListener>()) {
    GameObject& owner = dynamic_cast<Component&>(*listener).gameObject();
    if (listening.empty() || !(listening.back() == &owner)) listening.emplace_back(&owner);
  }
  const PhysicsScene& scene = PhysicsScene::Current();
  for (const ControllerHit& hit : hits) {
    ControllerColliderHit about;
    about.controller = this;
    about.gameObject = scene.ObjectOf(hit.collider);
    // The object hit may be gone or on its way out by now, perhaps through an earlier listener;
    // such a hit is dropped.
    if (!about.gameObject) continue;
    // The owner of a character capsule is a CharacterController, so the cast gives null for it and
    // no rigidbody is looked up either.
    about.collider = dynamic_cast<Collider*>(scene.OwnerOf(hit.collider));
    about.rigidbody = about.collider ? about.gameObject->GetComponent<Rigidbody>() : nullptr;
    about.point = hit.point;
    about.normal = hit.normal;
    about.moveDirection = hit.moveDirection;
    about.moveLength = hit.moveLength;
    for (const Handle<GameObject>& object : listening)
      if (object) NotifyListeners(*object, [&](PhysicsListener& listener) { listener.OnControllerColliderHit(about); });
  }
}

bool CharacterController::isGrounded() const { return HasFlag(collisionFlags(), CollisionFlags::Below); }

CollisionFlags CharacterController::collisionFlags() const {
  return PhysicsScene::Current().world().LastFlags(controller_);
}

Vec3 CharacterController::velocity() const { return PhysicsScene::Current().world().ControllerVelocity(controller_); }

// While the capsule exists the world keeps the size it accepted; before that the fields
// are taken as they are and checked when it is made.
void CharacterController::SetHeight(float height) {
  settings.height = height;
  SyncSettings([height](PhysicsWorld& world, ControllerId id) { world.SetHeight(id, height); });
}

void CharacterController::SetCenter(Vec3 center) {
  settings.center = center;
  SyncSettings([center](PhysicsWorld& world, ControllerId id) { world.SetCenter(id, center); });
}

void CharacterController::SetRadius(float radius) {
  settings.radius = radius;
  SyncSettings([radius](PhysicsWorld& world, ControllerId id) { world.SetRadius(id, radius); });
}

// Sends one change to the world, then copies back the settings it holds, so a refused value is
// undone: SetRadius(-1) on a live capsule of radius 0.5 ends at 0.5 again. The copy covers the
// whole struct, so fields written directly to settings while the capsule lives are overwritten
// too.
void CharacterController::SyncSettings(const std::function<void(PhysicsWorld&, ControllerId)>& change) {
  if (!controller_) return;
  PhysicsWorld& world = PhysicsScene::Current().world();
  change(world, controller_);
  if (const CharacterSettings* accepted = world.Settings(controller_)) settings = *accepted;
}

ColliderId CharacterController::colliderId() const { return PhysicsScene::Current().world().ColliderOf(controller_); }

}  // namespace brimhold
