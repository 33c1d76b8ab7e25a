/*
 * Moves an upright capsule through the collision world, sliding along obstacles and climbing low
 * steps. Move first pushes the capsule out of overlaps, then TryMove sweeps up, across and down in
 * that order. The passes share centre_ as the working position, and the collision object follows
 * it only when Place is called. Contacts gather in hits_, and the returned flags tell which passes
 * struck something.
 */
#include "platform/physics/capsule_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"
#include "platform/physics/bullet_convert.h"

namespace brimhold::physics_detail {

namespace {

// Bounds the sweeps in one pass, so a corner that keeps deflecting the motion cannot hold the
// loop.
constexpr int MaxSlides = 4;
constexpr int MaxRecoverySteps = 4;
constexpr float MinMove = 1e-5f;
// A contact normal that faces the motion less than this does not block it.
constexpr float BlockingDot = -1e-4f;

// Whether the capsule's sweeps and overlaps consider an object.
bool Blocks(const PhysicsWorld::Impl& impl, int layer, const btCollisionObject* self, const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object == self) return false;
  const ColliderEntry* entry = PhysicsWorld::Impl::EntryOf(object);
  // Triggers and objects without a collider entry let the capsule through, whatever their layer.
  return entry && !entry->isTrigger && impl.layers.Collides(layer, entry->layer);
}

// Keeps the nearest hit that opposes the motion. from and to must differ, because direction is
// their normalised difference; Slide ensures this by not casting moves shorter than MinMove.
struct CapsuleSweep final : btCollisionWorld::ClosestConvexResultCallback {
  CapsuleSweep(const PhysicsWorld::Impl& world, const ColliderEntry& caster, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), impl(world), self(caster), direction((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(impl, self.layer, self.object.get(), proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    // Bullet may report the normal in the hit object's own space, so it is rotated into world
    // space before being compared with direction. A hit dropped below leaves the closest fraction
    // untouched, so a farther one can still be found.
    const btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Touching something while moving away from it must not stop the move.
    if (normal.dot(direction) >= BlockingDot) return btScalar(1);
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  const PhysicsWorld::Impl& impl;
  const ColliderEntry& self;
  btVector3 direction;
};

// The deepest penetration of the capsule into anything it collides with.
struct PenetrationProbe final : btCollisionWorld::ContactResultCallback {
  PenetrationProbe(const PhysicsWorld::Impl& world, const ColliderEntry& caster) : impl(world), self(caster) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(impl, self.layer, self.object.get(), proxy);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet gives overlaps a negative distance: -0.02 means a depth of 0.02.
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from the second object to the first.
    push = a->getCollisionObject() == self.object.get() ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    return 0;
  }

  const PhysicsWorld::Impl& impl;
  const ColliderEntry& self;
  // Starting above zero ignores mere touching: contacts no deeper than this leave push at zero,
  // which tells RecoverFromPenetration to stop.
  float deepest = 1e-4f;
  btVector3 push{0, 0, 0};
};

struct GroundProbe final : btCollisionWorld::ClosestRayResultCallback {
  GroundProbe(const PhysicsWorld::Impl& world, const ColliderEntry& caster, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), impl(world), self(caster) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(impl, self.layer, self.object.get(), proxy);
  }
  const PhysicsWorld::Impl& impl;
  const ColliderEntry& self;
};

}  // namespace

// The controller's collider must exist, since the result of Find is dereferenced unchecked.
// centre_ and collider_ are linked too: collider_ has to be declared first in the class, as it is
// used to initialise centre_. The slope limit becomes a cosine so that it can be compared with a
// normal's y: 60 degrees gives 0.5.
CapsuleMover::CapsuleMover(PhysicsWorld::Impl& impl, ControllerEntry& controller)
    : impl_(impl),
      controller_(controller),
      collider_(*impl.Find(controller.collider)),
      centre_(collider_.object->getWorldTransform().getOrigin()),
      minWalkableNormalY_(std::cos(std::clamp(controller.settings.slopeLimit, 0.0f, 90.0f) * Deg2Rad)) {}

CollisionFlags CapsuleMover::Move(const btVector3& motion) {
  RecoverFromPenetration();
  const btVector3 start = centre_;
  const CharacterSettings& settings = controller_.settings;
  // Measured before the sweeps, so step heights count from where the capsule stood and not from
  // its raised position. A capsule is never shorter than its two caps: height 0.4 with radius 0.3
  // counts as 0.6.
  bottomAtStart_ = centre_.y() - std::max(settings.height, 2 * settings.radius) / 2;
  bool steppedOntoSteepGround = false;
  CollisionFlags flags = TryMove(motion, true, steppedOntoSteepGround);
  // The step led onto ground too steep to stand on, so the whole move is replayed without
  // stepping. Position and hits are reset first, or contacts from the abandoned attempt would be
  // reported.
  if (steppedOntoSteepGround) {
    centre_ = start;
    hits_.clear();
    flags = TryMove(motion, false, steppedOntoSteepGround);
  }
  Place(centre_);
  return flags;
}

CollisionFlags CapsuleMover::TryMove(const btVector3& motion, bool allowStep, bool& steppedOntoSteepGround) {
  const CharacterSettings& settings = controller_.settings;
  const btVector3 across(motion.x(), 0, motion.z());
  const float rise = std::max(btScalar(0), motion.y());
  const bool wasGrounded = HasFlag(controller_.flags, CollisionFlags::Below);
  // Stepping needs the Below flag stored in the controller and a real sideways motion, so a
  // capsule without footing or standing still is not lifted.
  const float stepUp = allowStep && wasGrounded && across.length2() > MinMove * MinMove ? settings.stepOffset : 0;

  CollisionFlags flags = CollisionFlags::None;
  float stepped = 0;
  if (rise + stepUp > 0) {
    const SlideResult up = Slide(btVector3(0, rise + stepUp, 0), Pass::Up);
    if (up.hit) flags = flags | CollisionFlags::Above;
    // Only the lift beyond the requested rise counts as a step. With no rise, a step offset of 0.3
    // and a ceiling met after 0.1, stepped is 0.1.
    stepped = std::max(0.0f, up.moved - rise);
  }
  if (Slide(across, Pass::Side).hit) flags = flags | CollisionFlags::Sides;
  // The step's lift is added back to the fall: moving down 0.1 after stepping up 0.3 sweeps down
  // 0.4.
  const float drop = std::max(btScalar(0), -motion.y()) + stepped;
  if (drop > 0) {
    const SlideResult down = Slide(btVector3(0, -drop, 0), Pass::Down);
    if (down.hit) flags = flags | CollisionFlags::Below;
    steppedOntoSteepGround = stepped > 0 && down.hit && !down.onWalkableGround;
  }
  return flags;
}

CapsuleMover::SlideResult CapsuleMover::Slide(btVector3 motion, Pass pass) {
  SlideResult result;
  const btVector3 wanted = motion;
  const float skin = controller_.settings.skinWidth;
  for (int i = 0; i < MaxSlides && motion.length2() > MinMove * MinMove; ++i) {
    const float length = motion.length();
    const btVector3 direction = motion / length;
    // Looking one skin further finds what the capsule rests against.
    const Sweep sweep = Cast(direction * (length + skin));
    if (!sweep.hit) {
      centre_ += motion;
      result.moved += length;
      break;
    }
    // Stops one skin short of the obstacle: a hit at 0.3 with a skin of 0.05 allows 0.25. A hit
    // nearer than the skin gives zero, never a backward move.
    const float travel = std::clamp(sweep.distance - skin, 0.0f, length);
    centre_ += direction * travel;
    result.moved += travel;
    result.hit = true;
    Record(sweep, direction, length);
    // A slanted ceiling must not push the capsule sideways, so the rise ends at the first contact.
    if (pass == Pass::Up) break;

    btVector3 plane = sweep.normal;
    // Stopping on standable ground keeps the downward pass from creeping down a walkable slope.
    if (pass == Pass::Down && IsStandable(sweep)) {
      result.onWalkableGround = true;
      break;
    }
    if (pass == Pass::Side && !IsClimbable(sweep)) {
      // A wall or a slope too steep to climb: slide along it without rising.
      plane.setY(0);
      // A vertical normal has no horizontal part to slide along and could not be normalised.
      if (plane.length2() < 1e-8f) break;
      plane.normalize();
    }
    const btVector3 rest = direction * (length - travel);
    // Removes the part of the remainder that runs into the plane: (1, 0, 0) against the normal
    // (-0.6, 0, 0.8) leaves (0.64, 0, 0.48).
    motion = rest - plane * rest.dot(plane);
    // Ends the pass once deflection would turn the capsule sideways to or against the requested
    // motion, as in a tight corner.
    if (motion.dot(wanted) <= 0) break;
  }
  return result;
}

// Sweeps from centre_ without moving anything. The capsule is held upright whatever rotation its
// object has, and its shape must be convex for the cast to be valid.
CapsuleMover::Sweep CapsuleMover::Cast(const btVector3& motion) const {
  Sweep sweep;
  const btVector3 to = centre_ + motion;
  CapsuleSweep callback(impl_, collider_, centre_, to);
  const btQuaternion upright = btQuaternion::getIdentity();
  impl_.world.convexSweepTest(static_cast<const btConvexShape*>(collider_.shape.get()), btTransform(upright, centre_),
                              btTransform(upright, to), callback);
  if (!callback.hasHit()) return sweep;
  sweep.hit = true;
  sweep.distance = callback.m_closestHitFraction * motion.length();
  sweep.point = callback.m_hitPointWorld;
  // A degenerate normal cannot be normalised, so the contact is treated as level ground.
  sweep.normal =
      callback.m_hitNormalWorld.length2() > 1e-12f ? callback.m_hitNormalWorld.normalized() : btVector3(0, 1, 0);
  sweep.object = callback.m_hitCollisionObject;
  return sweep;
}

bool CapsuleMover::IsWalkable(const btVector3& normal) const { return normal.y() >= minWalkableNormalY_; }

bool CapsuleMover::IsWithinStep(const Sweep& sweep) const {
  return sweep.point.y() - bottomAtStart_ <= controller_.settings.stepOffset;
}

// What the capsule meets while moving across: it climbs over low, walkable surfaces and
// slides along anything else, so the rounded bottom cannot ride up a ledge's edge.
bool CapsuleMover::IsClimbable(const Sweep& sweep) const { return IsWalkable(sweep.normal) && IsWithinStep(sweep); }

// Ground to stand on. On the edge of a step the contact normal is tilted by the rounded
// bottom, so the top face beyond the edge decides, as long as the edge is low enough to
// have been stepped onto.
bool CapsuleMover::IsStandable(const Sweep& sweep) const {
  if (IsWalkable(sweep.normal)) return true;
  // Points from the capsule's axis towards the contact, across the edge. A contact straight below
  // gives no direction to probe in.
  btVector3 outward(sweep.point.x() - centre_.x(), 0, sweep.point.z() - centre_.z());
  if (outward.length2() < 1e-8f || !IsWithinStep(sweep)) return false;
  outward.normalize();
  // For an edge at height 0.3, the ray starts 0.02 beyond it at 0.35 and ends at 0.25, so it meets
  // a top face level with the edge.
  const btVector3 from = sweep.point + outward * 0.02f + btVector3(0, 0.05f, 0);
  const btVector3 to = from - btVector3(0, 0.1f, 0);
  GroundProbe probe(impl_, collider_, from, to);
  impl_.world.rayTest(from, to, probe);
  return probe.hasHit() && IsWalkable(probe.m_hitNormalWorld.normalized());
}

void CapsuleMover::RecoverFromPenetration() {
  for (int i = 0; i < MaxRecoverySteps; ++i) {
    // contactTest reads the object's own transform, so each round must place the capsule before
    // probing.
    Place(centre_);
    PenetrationProbe probe(impl_, collider_);
    impl_.world.contactTest(collider_.object.get(), probe);
    if (probe.push.length2() < 1e-12f) break;
    // Each round resolves only the deepest contact, plus half a skin of clearance: depth 0.05 with
    // skin 0.02 moves it 0.06.
    centre_ += probe.push * (probe.deepest + controller_.settings.skinWidth * 0.5f);
  }
}

void CapsuleMover::Record(const Sweep& sweep, const btVector3& direction, float length) {
  const ColliderEntry* entry = PhysicsWorld::Impl::EntryOf(sweep.object);
  if (!entry) return;
  // Each collider is reported once per move, with the details of its first contact, even if
  // several passes touch it.
  for (const ControllerHit& hit : hits_) {
    if (hit.collider == entry->id) return;
  }
  hits_.push_back(ControllerHit{controller_.id, entry->id, entry->body, entry->owner, FromBt(sweep.point),
                                FromBt(sweep.normal), FromBt(direction), length});
}

void CapsuleMover::Place(const btVector3& centre) {
  btTransform transform = collider_.object->getWorldTransform();
  transform.setOrigin(centre);
  collider_.object->setWorldTransform(transform);
  // Setting the transform does not refresh the broadphase box; without this, later queries would
  // look for the capsule at its old place.
  impl_.world.updateSingleAabb(collider_.object.get());
}

}  // namespace brimhold::physics_detail
