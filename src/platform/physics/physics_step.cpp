/*
 * Advances the physics world by one step and tells the handlers which trigger overlaps and
 * contacts began or ended. After the simulation, UpdateTriggers and UpdateContacts each build the
 * set of pairs present now, compare it with the set kept from the step before, and store the new
 * one. All notices are gathered before the first handler runs, since handlers may change the
 * world.
 */
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace brimhold {

using namespace physics_detail;

namespace {

// Points closer than this count as touching, as the solver keeps resting bodies at about
// this distance.
constexpr float ContactOffset = 0.01f;

// Kinematic objects count as movers; static ones and triggers do not, so two triggers never notice
// each other.
bool IsMover(const ColliderEntry& entry) { return !entry.isTrigger && !entry.object->isStaticObject(); }

// Everything that moves and overlaps one trigger.
struct TriggerOverlaps final : btCollisionWorld::ContactResultCallback {
  TriggerOverlaps(const PhysicsWorld::Impl& world, const ColliderEntry& volume) : impl(world), trigger(volume) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderEntry* entry =
        PhysicsWorld::Impl::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return entry && entry != &trigger && IsMover(*entry) && impl.layers.Collides(trigger.layer, entry->layer);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == trigger.object.get() ? b->getCollisionObject() : a->getCollisionObject();
    // The trigger's id comes first in the pair, unlike contact pairs, which are sorted by value.
    if (const ColliderEntry* entry = PhysicsWorld::Impl::EntryOf(other))
      found.insert({trigger.id.value, entry->id.value});
    return 0;
  }

  const PhysicsWorld::Impl& impl;
  const ColliderEntry& trigger;
  std::set<ColliderPair> found;
};

// A manifold can hold points that are still apart, so its existence alone proves no touch: a gap
// of 0.008 counts, one of 0.02 does not.
const btManifoldPoint* FirstTouch(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() <= ContactOffset) return &manifold.getContactPoint(i);
  }
  return nullptr;
}

}  // namespace

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) {
    LogWarning("Physics step refused: the time step must be positive.");
    return;
  }
  // Zero substeps makes Bullet advance once by exactly dt, rather than split or save up time
  // itself.
  impl_->world.stepSimulation(dt, 0);
  std::vector<TriggerNotice> entered, exited;
  std::vector<CollisionNotice> touched;
  impl_->UpdateTriggers(entered, exited);
  impl_->UpdateContacts(touched);
  // Copies: a handler may replace the handlers or destroy what a later notice names.
  const TriggerHandler onExit = impl_->onTriggerExit, onEnter = impl_->onTriggerEnter;
  const CollisionHandler onCollision = impl_->onCollisionEnter;
  auto bothExist = [this](ColliderId a, ColliderId b) { return Exists(a) && Exists(b); };
  for (const auto& notice : exited) {
    // Checked again for each notice, as an earlier handler may have destroyed either collider;
    // such a notice is dropped.
    if (bothExist(notice.trigger, notice.other)) Deliver(onExit, notice);
  }
  for (const auto& notice : entered) {
    if (bothExist(notice.trigger, notice.other)) Deliver(onEnter, notice);
  }
  for (const auto& notice : touched) {
    if (bothExist(notice.collider, notice.other)) Deliver(onCollision, notice);
  }
}

// Tests each trigger against the movers and reports the changes. If trigger 5 held 8 and 9 and now
// holds 9 and 12, then 8 exits and 12 enters.
void PhysicsWorld::Impl::UpdateTriggers(std::vector<TriggerNotice>& entered, std::vector<TriggerNotice>& exited) {
  std::set<ColliderPair> now;
  for (std::uint32_t id : triggers) {
    const ColliderEntry& trigger = *colliders.at(id);
    TriggerOverlaps overlaps(*this, trigger);
    world.contactTest(trigger.object.get(), overlaps);
    now.insert(overlaps.found.begin(), overlaps.found.end());
  }
  auto notice = [this](const ColliderPair& pair) {
    // at() finds old pairs too, because Unregister erases the pairs of a collider that goes. Its
    // destruction thus gives no exit notice.
    const ColliderEntry& other = *colliders.at(pair.second);
    return TriggerNotice{ColliderId{pair.first}, other.id, other.body, other.controller};
  };
  for (const ColliderPair& pair : triggerPairs) {
    if (!now.contains(pair)) exited.push_back(notice(pair));
  }
  for (const ColliderPair& pair : now) {
    if (!triggerPairs.contains(pair)) entered.push_back(notice(pair));
  }
  triggerPairs = std::move(now);
}

void PhysicsWorld::Impl::UpdateContacts(std::vector<CollisionNotice>& entered) {
  std::set<ColliderPair> now;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* point = FirstTouch(manifold);
    const ColliderEntry* a = EntryOf(manifold.getBody0());
    const ColliderEntry* b = EntryOf(manifold.getBody1());
    if (!point || !a || !b) continue;
    // Sorted, so ids 9 and 4 give (4, 9) whichever body Bullet lists first.
    const ColliderPair pair = std::minmax(a->id.value, b->id.value);
    // The insert must come first: a pair that is still touching has to get into the new set, or
    // the next step would report it as new. It also limits a pair with several manifolds to one
    // notice.
    if (!now.insert(pair).second || contactPairs.contains(pair)) continue;
    // Bullet's normal points from body B towards body A, which fits a as collider and b as other.
    entered.push_back(CollisionNotice{a->id, b->id, a->body, b->body, FromBt(point->getPositionWorldOnB()),
                                      FromBt(point->m_normalWorldOnB)});
  }
  // Pairs that parted drop out without a notice and are reported again when they next touch.
  contactPairs = std::move(now);
}

void PhysicsWorld::SetTriggerEnterHandler(TriggerHandler handler) { impl_->onTriggerEnter = std::move(handler); }
void PhysicsWorld::SetTriggerExitHandler(TriggerHandler handler) { impl_->onTriggerExit = std::move(handler); }
void PhysicsWorld::SetCollisionEnterHandler(CollisionHandler handler) { impl_->onCollisionEnter = std::move(handler); }

}  // namespace brimhold
