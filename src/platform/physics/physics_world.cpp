/*
 * Keeps the colliders of one Bullet world: creates, finds, changes and destroys them, and decides
 * which pairs may collide. A collider's entry owns its Bullet object and shape, while the Bullet
 * world and the object's user pointer refer back without owning. Register and Unregister are the
 * two ends of an entry's life and keep the map, the trigger list, the stored pairs and the Bullet
 * world in agreement. Layer filters are given to Bullet when an object is added, so layer changes
 * take objects out and add them again.
 */
#include "platform/physics/physics_world.h"

#include "platform/context/client_context.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_impl.h"

namespace brimhold {

using namespace physics_detail;

PhysicsWorld::Impl::Impl() {
  world.getPairCache()->setOverlapFilterCallback(&pairFilter);
  world.setGravity(btVector3(0, -9.81f, 0));
}

// Takes everything out of the Bullet world while the objects still exist. Joints go first because
// their constraints refer to the bodies.
PhysicsWorld::Impl::~Impl() {
  RemoveAllJoints();
  for (auto& [id, entry] : colliders) RemoveFromWorld(*entry);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& CurrentPhysicsWorld() { return ClientContext::Current().Get<PhysicsWorld>(); }

CollisionLayers& PhysicsWorld::Layers() { return impl_->layers; }

// Bullet holds the group and mask given when an object was added, so a changed rule reaches
// existing colliders only by adding them again. For layers 3 and 5, a collider on layer 4 is left
// alone.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  impl_->layers.SetCollision(a, b, collide);
  for (auto& [id, entry] : impl_->colliders) {
    if (entry->layer != a && entry->layer != b) continue;
    impl_->RemoveFromWorld(*entry);
    impl_->AddToWorld(*entry);
  }
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!IsFinite(gravity)) return;
  impl_->world.setGravity(ToBt(gravity));
}

Vec3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

// --- entries

ColliderEntry* PhysicsWorld::Impl::Find(ColliderId id) {
  auto it = colliders.find(id.value);
  // Points at the entry itself, which stays in place when the map grows but is gone once the
  // collider is unregistered.
  return it == colliders.end() ? nullptr : it->second.get();
}
const ColliderEntry* PhysicsWorld::Impl::Find(ColliderId id) const {
  auto it = colliders.find(id.value);
  return it == colliders.end() ? nullptr : it->second.get();
}
BodyEntry* PhysicsWorld::Impl::Find(BodyId id) {
  auto it = bodies.find(id.value);
  return it == bodies.end() ? nullptr : &it->second;
}
const BodyEntry* PhysicsWorld::Impl::Find(BodyId id) const {
  auto it = bodies.find(id.value);
  return it == bodies.end() ? nullptr : &it->second;
}
ControllerEntry* PhysicsWorld::Impl::Find(ControllerId id) {
  auto it = controllers.find(id.value);
  return it == controllers.end() ? nullptr : &it->second;
}
const ControllerEntry* PhysicsWorld::Impl::Find(ControllerId id) const {
  auto it = controllers.find(id.value);
  return it == controllers.end() ? nullptr : &it->second;
}

// Reads the pointer that Register stored. It is null for an object that was never registered, such
// as a query's probe, so callers must check it.
const ColliderEntry* PhysicsWorld::Impl::EntryOf(const btCollisionObject* object) {
  return object ? static_cast<const ColliderEntry*>(object->getUserPointer()) : nullptr;
}

void PhysicsWorld::Impl::AddToWorld(ColliderEntry& entry) {
  const int group = static_cast<int>(LayerMask::Of(entry.layer).bits);
  const int mask = static_cast<int>(layers.CollisionMask(entry.layer).bits);
  // Bullet simulates a rigid body only when it is added as one; RemoveFromWorld makes the same
  // choice to undo it.
  if (auto* body = btRigidBody::upcast(entry.object.get())) {
    world.addRigidBody(body, group, mask);
  } else {
    world.addCollisionObject(entry.object.get(), group, mask);
  }
}

void PhysicsWorld::Impl::RemoveFromWorld(ColliderEntry& entry) {
  if (auto* body = btRigidBody::upcast(entry.object.get())) {
    world.removeRigidBody(body);
  } else {
    world.removeCollisionObject(entry.object.get());
  }
}

// Takes ownership of a filled entry, gives it an id and puts it into the world. The counter also
// numbers joints, so a collider and a joint never get the same value.
ColliderEntry& PhysicsWorld::Impl::Register(std::unique_ptr<ColliderEntry> entry) {
  entry->id = ColliderId{nextId++};
  // The entry lives on the heap, so this address stays right when the unique_ptr moves into the
  // map below.
  entry->object->setUserPointer(entry.get());
  if (entry->isTrigger) {
    // Set before adding to the world, as PairFilter reads this flag to keep triggers out of
    // collision pairs.
    entry->object->setCollisionFlags(entry->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    triggers.insert(entry->id.value);
  }
  AddToWorld(*entry);
  // Taken before the move, after which entry is null.
  ColliderEntry& stored = *entry;
  colliders.emplace(stored.id.value, std::move(entry));
  return stored;
}

void PhysicsWorld::Impl::Unregister(ColliderId id) {
  auto it = colliders.find(id.value);
  if (it == colliders.end()) return;
  // Joints must go while the body they refer to is still in place.
  if (it->second->body) RemoveJointsOf(it->second->body);
  RemoveFromWorld(*it->second);
  triggers.erase(id.value);
  // Pairs naming the collider must not outlive it: UpdateTriggers looks up their ids with at(),
  // which throws for a missing one.
  std::erase_if(triggerPairs, [id](const ColliderPair& p) { return p.first == id.value || p.second == id.value; });
  std::erase_if(contactPairs, [id](const ColliderPair& p) { return p.first == id.value || p.second == id.value; });
  colliders.erase(it);
}

bool PhysicsWorld::Impl::LayersCollide(int layer, const btCollisionObject& object) const {
  const ColliderEntry* entry = EntryOf(&object);
  return entry && layers.Collides(layer, entry->layer);
}

// Decides whether Bullet tracks a pair at all. It replaces Bullet's own check, so groups and masks
// are compared here, and both sides must accept each other.
bool physics_detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
  if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
  const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
  // Triggers make no pairs here; UpdateTriggers finds their overlaps with its own contact tests.
  if (!objectA->hasContactResponse() || !objectB->hasContactResponse()) return false;
  // Neither of two static or kinematic objects can be pushed by the other: a kinematic lift and a
  // static floor make no pair, but the lift and a dynamic crate do.
  return !(objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject());
}

std::unique_ptr<btCollisionShape> physics_detail::MakeCapsule(float radius, float height) {
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(height)) return nullptr;
  // Bullet wants the length between the end spheres' centres. Height 2 with radius 0.5 gives 1;
  // height 0.8 gives 0, a sphere that stands 1 high.
  const float cylinder = std::max(0.0f, height - 2 * radius);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> physics_detail::MakeShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ShapeKind::Box: {
      const Vec3 h = shape.halfExtents;
      // Written so that NaN and zero or negative sizes are all refused; the caller gets null.
      if (!IsFinite(h) || !(h.x > 0 && h.y > 0 && h.z > 0)) return nullptr;
      return std::make_unique<btBoxShape>(ToBt(h));
    }
    case ShapeKind::Sphere:
      if (!(shape.radius > 0) || !std::isfinite(shape.radius)) return nullptr;
      return std::make_unique<btSphereShape>(shape.radius);
    case ShapeKind::Capsule:
      return MakeCapsule(shape.radius, shape.height);
  }
  return nullptr;
}

// --- static colliders

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
  auto shape = MakeShape(desc.shape);
  if (!shape || !IsFinite(desc.position) || !impl_->layers.IsValid(desc.layer)) {
    LogError("Physics collider refused: bad shape, position or layer.");
    return {};
  }
  auto entry = std::make_unique<ColliderEntry>();
  entry->owner = desc.owner;
  entry->layer = desc.layer;
  entry->isTrigger = desc.isTrigger;
  entry->object = std::make_unique<btCollisionObject>();
  entry->object->setCollisionShape(shape.get());
  entry->object->setWorldTransform(MakeTransform(desc.position, desc.rotation));
  // Must come before Register, which adds the trigger flag to these; setting them later would wipe
  // it.
  entry->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  // Bullet holds only a raw pointer to the shape, so the entry has to keep it alive.
  entry->shape = std::move(shape);
  return impl_->Register(std::move(entry)).id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  const ColliderEntry* entry = impl_->Find(id);
  if (!entry) return;
  // Bodies and characters have records besides the collider, so their own destroy functions handle
  // them; just static colliders are unregistered directly.
  if (entry->kind == ColliderKind::Body) return DestroyBody(entry->body);
  if (entry->kind == ColliderKind::Character) return DestroyController(entry->controller);
  impl_->Unregister(id);
}

bool PhysicsWorld::Exists(ColliderId id) const { return impl_->Find(id) != nullptr; }

// The pointer leads into the entry, so it must not be kept past the collider's destruction.
const UserRef* PhysicsWorld::Owner(ColliderId id) const {
  const ColliderEntry* entry = impl_->Find(id);
  return entry ? &entry->owner : nullptr;
}

void PhysicsWorld::SetOwner(ColliderId id, UserRef owner) {
  if (ColliderEntry* entry = impl_->Find(id)) entry->owner = std::move(owner);
}

int PhysicsWorld::Layer(ColliderId id) const {
  const ColliderEntry* entry = impl_->Find(id);
  return entry ? entry->layer : -1;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
  ColliderEntry* entry = impl_->Find(id);
  if (!entry || entry->layer == layer) return;
  if (!impl_->layers.IsValid(layer)) {
    LogWarning("Physics layer change refused: no layer " + std::to_string(layer) + ".");
    return;
  }
  // Removed and added again because the group and mask are worked out from the layer in
  // AddToWorld.
  impl_->RemoveFromWorld(*entry);
  entry->layer = layer;
  impl_->AddToWorld(*entry);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
  const ColliderEntry* entry = impl_->Find(id);
  return entry && entry->isTrigger;
}

void PhysicsWorld::SetColliderPose(ColliderId id, Vec3 position, Quat rotation) {
  ColliderEntry* entry = impl_->Find(id);
  // Bodies and characters are not moved through here; the call does nothing for them.
  if (!entry || entry->kind != ColliderKind::Static || !IsFinite(position)) return;
  entry->object->setWorldTransform(MakeTransform(position, rotation));
  // Refreshes the bounding box at once, so that queries made before the next step look for the
  // collider in its new place.
  impl_->world.updateSingleAabb(entry->object.get());
}

Vec3 PhysicsWorld::ColliderPosition(ColliderId id) const {
  const ColliderEntry* entry = impl_->Find(id);
  return entry ? FromBt(entry->object->getWorldTransform().getOrigin()) : Vec3{};
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
  const ColliderEntry* entry = impl_->Find(id);
  return entry ? entry->body : BodyId{};
}

}  // namespace brimhold
