/*
 * Flies the visible body of a shot in a straight line and sends it back to its pool when its time
 * is up. SetUp reads the transform, so the object must be placed and turned beforehand.
 */
#include "weapons/projectile.h"

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "weapons/projectile_pools.h"

namespace brimhold {

void Projectile::SetUp(const ProjectileInfo& info) {
  projectileSpeed_ = info.ProjectileSpeed;
  originalDirection_ = info.FirePosition;
  // The forward 1 adds one metre per second along the axis to the sideways spread.
  direction_ = transform().TransformDirection({info.Inaccuracy.x, info.Inaccuracy.y, 1});
  newPos_ = transform().position();
  velocity_ = transform().forward() * projectileSpeed_;
}

Bullet::Bullet() {
  // The call is virtual, so the timer also runs a derived class's Recycle.
  RegisterInvokable(RecycleCall, [this] { Recycle(); });
}

void Bullet::SetUp(const ProjectileInfo& info) {
  Projectile::SetUp(info);
  Invoke(RecycleCall, info.LifeTime);
}

// Disabling cancels the pending "Recycle", so a bullet recycled early is not recycled twice.
void Bullet::Recycle() { ReturnToPool(gameObject()); }

void Bullet::Update() {
  newPos_ += (velocity_ + direction_) * Time::Current().deltaTime();
  transform().SetPosition(newPos_);
}

}  // namespace brimhold
