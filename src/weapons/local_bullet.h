#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/physics/physics_results.h"
#include "rules/hit_surface.h"
#include "weapons/projectile.h"
#include "weapons/projectile_info.h"

namespace brimhold {

// What one hit does to the damage a bullet carries: the falloff over the hit's distance
// from the muzzle gives what the hit receives, the surface's loss times the bullet's
// penetration multiplier what goes on behind it. Neither is ever below 0.
struct HitDamage {
  float delivered = 0;
  float remaining = 0;
};
HitDamage DamageAtHit(float carried, float distance, float surfaceLoss, float penetrationMultiplier);

// A shot of the local player. At set-up it casts one ray along its path and keeps every
// surface the ray crosses; as its visible body flies on, it delivers each hit when the
// bullet would reach it, one per frame at most: a push for loose bodies, the damage left
// after falloff to a body part, or a bullet hole in scenery, and the loss of crossing the
// surface. It goes back to its pool when the damage is used up, the last hit is delivered
// or its life ends.
class LocalBullet : public Bullet, public ILocalProjectile {
public:
  static constexpr float DamageMultiplier = -0.0001f;  // distance falloff, per square metre
  static constexpr float BulletHoleFalloff = 150;      // no bullet hole at or beyond, metres

  // The damage lost crossing each material, for the current client.
  static void RegisterSurface(HitSurface surface, float damageImpact);
  static float SurfaceDamageImpact(HitSurface surface);
  // The material a tag names, exactly as written; any other tag is Untagged.
  static HitSurface GetSurface(std::string_view tag);

  float maxRange = 300;
  std::string bulletHoleObject = "BulletHole";
  std::string genericParticle = "ImpactParticle";
  // The shooter's body: the ray passes through the shooter's own capsule and hit boxes.
  Handle<GameObject> Shooter;

  using Bullet::SetUp;
  float SetUp(const LocalProjectileInfo& info) override;
  void Recycle() override;

  int WeaponName() const override { return weaponName_; }
  float ImpactForce() const override { return impactForce_; }
  float Damage() const override { return damage_; }
  float PenetrationDamageMultiplier() const { return penetrationDamageMultiplier_; }
  float CurrentDamage() const { return currentDamage_; }
  HitSurface LastSurface() const { return surface_; }
  int HitCount() const { return static_cast<int>(allHits_.size()); }
  int DeliveredHits() const { return hitIndex_; }

protected:
  void Update() override;

private:
  struct PathHit {
    RaycastHit hit;
    Handle<GameObject> object;
  };

  void CollectHits();
  bool IsShooter(const GameObject* object) const;
  void DeliverHit(const PathHit& path);
  void Push(const RaycastHit& hit);
  void MakeBulletHole(const PathHit& path);

  std::vector<PathHit> allHits_;
  std::vector<double> hitTimes_;
  bool flying_ = false;  // set up and not yet recycled
  int hitIndex_ = 0;
  float currentDamage_ = 0;
  float distance_ = 0;
  HitSurface surface_ = HitSurface::Untagged;
  bool createImpact_ = false;
  float penetrationDamageMultiplier_ = 1;
  int weaponName_ = 0;
  float impactForce_ = 0;
  float damage_ = 0;
};

}  // namespace brimhold
