/*
 * Moves a shot's visible body frame by frame and returns it to its pool after its life time,
 * through a delayed call registered under a name in the constructor.
 */
#include "weapons/projectile.h"

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "weapons/projectile_pools.h"

namespace brimhold {

void Projectile::SetUp(const ProjectileInfo& info) {
  projectileSpeed = info.ProjectileSpeed;
  originalDirection = info.FirePosition;
  // The forward part of 1 adds to the speed: a 25 m/s shot without spread moves at 26 m/s.
  direction = transform().TransformDirection({info.Innacuracy.x, info.Innacuracy.y, 1});
  newPos = transform().position();
  velocity = transform().forward() * projectileSpeed;
}

Bullet::Bullet() {
  RegisterInvokable(RecycleCall, [this] { Recycle(); });
}

void Bullet::SetUp(const ProjectileInfo& info) {
  Projectile::SetUp(info);
  Invoke(RecycleCall, info.LifeTime);
}

// Disabling cancels the pending "Recycle", so a bullet recycled early is not recycled twice.
void Bullet::Recycle() { ReturnToPool(gameObject()); }

void Bullet::Update() {
  newPos += (velocity + direction) * Time::Current().deltaTime();
  transform().SetPosition(newPos);
}

}  // namespace brimhold
