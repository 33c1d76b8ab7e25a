/*
 * Answers ray, sphere and capsule questions about the colliders in the Bullet world without
 * changing it. Casts first turn their input into a bounded Segment, run a Bullet test with a
 * callback that asks a QueryFilter which objects count, and convert what was found with MakeHit.
 * Overlap tests place a temporary probe object and gather what it touches in an OverlapCollector;
 * SphereCast uses both ways, one after the other. Unusable input gives an empty result, just as
 * finding nothing does.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/query_filter.h"
#include "platform/physics/world_impl.h"

namespace brimhold {

using namespace physics_detail;

namespace {

struct Segment {
  btVector3 from, to;
  float length = 0;
};

// The segment a query covers, or nullopt for a direction or distance it cannot use.
std::optional<Segment> MakeSegment(Vec3 origin, Vec3 direction, float maxDistance) {
  // Written as !(x > 0) so that NaN fails too. An infinite distance passes and is cut to
  // MaxQueryDistance below.
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || !(maxDistance > 0)) {
    return std::nullopt;
  }
  btVector3 dir = ToBt(direction);
  // Squared length: directions shorter than about 1e-6 are refused, as normalizing them would give
  // a meaningless result.
  if (dir.length2() < 1e-12f) return std::nullopt;
  dir.normalize();
  const float length = std::min(maxDistance, MaxQueryDistance);
  const btVector3 from = ToBt(origin);
  return Segment{from, from + dir * length, length};
}

// Builds the public hit from Bullet's result. The fraction runs from 0 to 1 along the segment, so
// 0.25 of a 40 unit segment is a distance of 10. An object without an entry leaves the ids and
// owner at their defaults.
RaycastHit MakeHit(const btCollisionObject* object, float fraction, const Segment& segment, const btVector3& point,
                   btVector3 normal) {
  RaycastHit hit;
  hit.distance = fraction * segment.length;
  hit.point = FromBt(point);
  // A near-zero normal stays as it is, since dividing by its length could produce NaN.
  if (normal.length2() > 1e-12f) normal.normalize();
  hit.normal = FromBt(normal);
  if (const ColliderEntry* entry = PhysicsWorld::Impl::EntryOf(object)) {
    hit.collider = entry->id;
    hit.body = entry->body;
    hit.owner = entry->owner;
  }
  return hit;
}

// Keeps the nearest accepted hit. Overriding needsCollision replaces Bullet's own group and mask
// test, so the QueryFilter alone decides what the ray can meet.
struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const Segment& s, QueryFilter f) : ClosestRayResultCallback(s.from, s.to), filter(std::move(f)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  QueryFilter filter;
};

struct AllRays final : btCollisionWorld::AllHitsRayResultCallback {
  AllRays(const Segment& s, QueryFilter f) : AllHitsRayResultCallback(s.from, s.to), filter(std::move(f)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  QueryFilter filter;
};

struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const Segment& s, QueryFilter f) : ClosestConvexResultCallback(s.from, s.to), filter(std::move(f)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  QueryFilter filter;
};

// Collects the objects a shape overlaps (touching counts) that a filter accepts.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probe, QueryFilter f) : self(probe), filter(std::move(f)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self && filter.Accepts(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // A positive distance is a gap: Bullet can report points of shapes that are close but not yet
    // touching.
    if (point.getDistance() > 0) return 0;
    // The probe can be on either side of the contact, so the other object has to be picked out.
    const btCollisionObject* other =
        a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
    // One object can give several contact points but is listed once.
    if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
    return 0;
  }
  const btCollisionObject* self;
  QueryFilter filter;
  std::vector<const btCollisionObject*> found;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) const {
  const auto segment = MakeSegment(origin, direction, maxDistance);
  if (!segment) return std::nullopt;
  ClosestRay callback(*segment, QueryFilter{mask, triggers, {}});
  impl_->world.rayTest(segment->from, segment->to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return MakeHit(callback.m_collisionObject, callback.m_closestHitFraction, *segment, callback.m_hitPointWorld,
                 callback.m_hitNormalWorld);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  const auto segment = MakeSegment(origin, direction, maxDistance);
  if (!segment) return hits;
  AllRays callback(*segment, QueryFilter{mask, triggers, {}});
  impl_->world.rayTest(segment->from, segment->to, callback);
  hits.reserve(callback.m_collisionObjects.size());
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
    hits.push_back(MakeHit(callback.m_collisionObjects[i], callback.m_hitFractions[i], *segment,
                           callback.m_hitPointWorld[i], callback.m_hitNormalWorld[i]));
  }
  // Bullet reports hits in the order it visits objects, not by distance; callers get the nearest
  // first.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

// Sweeps a sphere along the segment and returns the first collider met; triggers are left out. The
// hit distance is how far the sphere's centre travels, not how far away the contact point is.
std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   ColliderId ignore, LayerMask mask) const {
  const auto segment = MakeSegment(origin, direction, maxDistance);
  if (!segment || !(radius > 0) || !std::isfinite(radius)) return std::nullopt;
  QueryFilter filter{mask, QueryTriggers::Ignore, {}};
  // An id that names no collider finds nothing, so nothing extra is ignored.
  if (const ColliderEntry* caster = impl_->Find(ignore)) filter.ignored.push_back(caster->object.get());

  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), segment->from));
  // The filter is passed as a copy because it is extended below for the sweep.
  OverlapCollector startInside(&probe, filter);
  impl_->world.contactTest(&probe, startInside);
  // Whatever the sphere already touches at the start is ignored; otherwise it could stop the sweep
  // at once and hide what lies ahead. A wall touched at the origin is therefore not reported.
  filter.ignored.insert(filter.ignored.end(), startInside.found.begin(), startInside.found.end());

  ClosestSweep callback(*segment, std::move(filter));
  const btTransform from(btQuaternion::getIdentity(), segment->from);
  const btTransform to(btQuaternion::getIdentity(), segment->to);
  impl_->world.convexSweepTest(&sphere, from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return MakeHit(callback.m_hitCollisionObject, callback.m_closestHitFraction, *segment, callback.m_hitPointWorld,
                 callback.m_hitNormalWorld);
}

// Tells whether a capsule overlaps or touches a solid collider. The points are the centres of the
// end spheres, not the tips: bottom y 0.5, top y 1.5 and radius 0.5 cover y 0 to 2.
bool PhysicsWorld::CheckCapsule(Vec3 bottom, Vec3 top, float radius, LayerMask mask, ColliderId ignore) const {
  if (!IsFinite(bottom) || !IsFinite(top) || !(radius > 0) || !std::isfinite(radius)) return false;
  const btVector3 a = ToBt(bottom), b = ToBt(top);
  const btVector3 axis = b - a;
  const float length = axis.length();
  btCapsuleShape capsule(radius, length);
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  // Bullet capsules stand along y; turn y onto the bottom-to-top axis.
  btQuaternion turn = btQuaternion::getIdentity();
  // With both points in one place the capsule is a sphere, which needs no turn, and the division
  // by length is avoided.
  if (length > 1e-6f) {
    btVector3 up(0, 1, 0), along = axis / length;
    turn = shortestArcQuatNormalize2(up, along);
  }
  // Bullet centres the capsule on its origin, so the probe sits halfway between the two points.
  probe.setWorldTransform(btTransform(turn, (a + b) * 0.5f));
  QueryFilter filter{mask, QueryTriggers::Ignore, {}};
  if (const ColliderEntry* entry = impl_->Find(ignore)) filter.ignored.push_back(entry->object.get());
  OverlapCollector overlaps(&probe, std::move(filter));
  impl_->world.contactTest(&probe, overlaps);
  return !overlaps.found.empty();
}

}  // namespace brimhold
