/*
 * Resolves a whole shot when it is set up and then pays it out over time. SetUp casts the ray and
 * fills allHits_ and hitTimes_ in step, one due time per hit, and Update walks both with
 * hitIndex_. DeliverHit lowers currentDamage_ at each surface before the next hit reads it, so
 * hits must be delivered in path order. The losses come from a table held by the client context,
 * shared by that client's bullets.
 */
#include "weapons/local_bullet.h"

#include <algorithm>
#include <array>

#include "damage/body_part.h"
#include "platform/context/client_context.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/physics/components/physics_scene.h"
#include "weapons/projectile_pools.h"

namespace brimhold {
namespace {

// The loss of crossing each material, in HitSurface order.
struct SurfaceTable {
  std::array<float, EnumNames<HitSurface>::names.size()> loss{100, 15, 5, 100, 50, 5};
};

SurfaceTable& Surfaces() { return ClientContext::Current().Get<SurfaceTable>(); }

// The push does not depend on the physics rate: with a 0.02 s step it is the impact force.
constexpr float PushStep = 0.02f;

}  // namespace

// For example, 50 carried over 100 m loses 0.0001 * 10000 = 1, so 49 is delivered; a surface loss
// of 15 at multiplier 1 leaves 34 to go on.
HitDamage DamageAtHit(float carried, float distance, float surfaceLoss, float penetrationMultiplier) {
  HitDamage result;
  result.delivered = std::max(0.0f, carried + LocalBullet::DamageMultiplier * distance * distance);
  result.remaining = std::max(0.0f, result.delivered - surfaceLoss * penetrationMultiplier);
  return result;
}

void LocalBullet::RegisterSurface(HitSurface surface, float damageImpact) {
  if (IsDeclared(surface)) Surfaces().loss[EnumIndex(surface)] = damageImpact;
}

float LocalBullet::SurfaceDamageImpact(HitSurface surface) {
  // An undeclared value is charged as Untagged, which also keeps the index inside the table.
  return Surfaces().loss[EnumIndex(IsDeclared(surface) ? surface : HitSurface::Untagged)];
}

HitSurface LocalBullet::GetSurface(std::string_view tag) {
  const auto& names = EnumNames<HitSurface>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == tag) return static_cast<HitSurface>(i);
  return HitSurface::Untagged;
}

float LocalBullet::SetUp(const LocalProjectileInfo& info) {
  // Comes first because CollectHits needs the velocity and drift it works out.
  Bullet::SetUp(info);
  damage_ = currentDamage_ = info.Damage;
  impactForce_ = info.ImpactForce;
  weaponName_ = info.WeaponID;
  CollectHits();
  penetrationDamageMultiplier_ = info.PenetrationMultiplier;
  createImpact_ = info.CreateImpact;
  hitIndex_ = 0;
  flying_ = true;
  // A bullet that cannot fly has its hits due at once.
  const float speed = projectileSpeed_ > 0 ? projectileSpeed_ : 0;
  const auto timeTo = [speed](float distance) { return speed > 0 ? distance / speed : 0.0f; };
  // Despite its name this is a time in seconds: at 200 m/s a last hit at 100 m gives 0.5. Taking
  // the back element as the end of the flight relies on the hits being ordered nearest first.
  distance_ = allHits_.empty() ? lifetime : timeTo(allHits_.back().hit.distance);
  const double now = Time::Current().time();
  hitTimes_.clear();
  for (const PathHit& path : allHits_) hitTimes_.push_back(now + timeTo(path.hit.distance));
  return distance_;
}

void LocalBullet::CollectHits() {
  allHits_.clear();
  // The same sum moves the visible body in Bullet::Update, so the ray and the body follow one
  // line.
  Vec3 along = velocity_ + direction_;
  if (along.SqrMagnitude() <= 0) along = transform().forward();
  PhysicsScene& scene = PhysicsScene::Current();
  for (const RaycastHit& hit : scene.world().RaycastAll(transform().position(), along.Normalized(), maxRange)) {
    GameObject* object = scene.ObjectOf(hit);
    if (!IsShooter(object)) allHits_.push_back({hit, object});
  }
}

bool LocalBullet::IsShooter(const GameObject* object) const {
  const GameObject* shooter = Shooter.Get();
  if (!shooter || !object) return false;
  // The child test covers hit boxes attached below the shooter's own object.
  return &object->transform() == &shooter->transform() || object->transform().IsChildOf(shooter->transform());
}

void LocalBullet::Recycle() {
  flying_ = false;
  allHits_.clear();
  Bullet::Recycle();
}

void LocalBullet::Update() {
  if (!flying_) return;
  const int count = static_cast<int>(allHits_.size());
  // An if and not a loop: a second hit already due waits for the next frame.
  if (hitIndex_ < count && Time::Current().HasReached(hitTimes_[hitIndex_])) {
    DeliverHit(allHits_[hitIndex_]);
    ++hitIndex_;
    if (currentDamage_ <= 0 || hitIndex_ >= count) {
      Recycle();
      // Moving on to the base step would shift a body that is already back in its pool.
      return;
    }
  }
  Bullet::Update();
}

void LocalBullet::DeliverHit(const PathHit& path) {
  const RaycastHit& hit = path.hit;
  // The push comes before the damage is worked out, so a loose body moves even when distance has
  // used the damage up.
  Push(hit);
  surface_ = GetSurface(hit.owner.tag);
  const HitDamage damage =
      DamageAtHit(currentDamage_, hit.distance, SurfaceDamageImpact(surface_), penetrationDamageMultiplier_);
  // Stored before the early returns, so a spent bullet reaches 0 and Update recycles it, and a
  // vanished object still costs its surface loss.
  currentDamage_ = damage.remaining;
  // Spent by the distance: the bullet stops short of this surface.
  if (damage.delivered <= 0) return;
  GameObject* object = path.object.Get();
  // The object may have been destroyed between the ray at set-up and the moment the hit is due.
  if (!object) return;
  if (surface_ == HitSurface::BodyPart) {
    if (auto* part = object->GetComponent<BodyPart>())
      part->Damage(damage.delivered, weaponName_, originalDirection_, hit.point);
  } else if (hit.distance < BulletHoleFalloff) {
    MakeBulletHole(path);
  }
}

void LocalBullet::Push(const RaycastHit& hit) {
  if (!hit.body) return;
  PhysicsWorld& world = PhysicsScene::Current().world();
  if (world.IsKinematic(hit.body)) return;
  const float step = Time::Current().fixedDeltaTime();
  if (step <= 0) return;
  // With a 0.01 s step the force doubles, so force times step stays at impactForce_ * 0.02.
  world.AddForceAtPosition(hit.body, transform().forward() * (impactForce_ * PushStep / step), hit.point);
}

void LocalBullet::MakeBulletHole(const PathHit& path) {
  const Quat facing = Quat::FromToRotation(Vec3::Up(), path.hit.normal);
  if (GameObject* hole = SpawnPooled(bulletHoleObject, path.hit.point, facing))
    hole->transform().SetParent(&path.object->transform());
  if (createImpact_) SpawnPooled(genericParticle, path.hit.point, facing);
}

}  // namespace brimhold
