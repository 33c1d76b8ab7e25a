/*
 * Takes a grenade from launch to explosion by one of two ways: a countdown, or the first contact
 * with something other than the thrower. Both end in CreateExplosion and then OnExplosion, which
 * marks the grenade as spent and destroys it. Author must come before SetUp, which reads onHit to
 * choose the way.
 */
#include "weapons/grenade.h"

#include "match/player_stats.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/physics/components/rigidbody.h"
#include "weapons/explosion.h"
#include "weapons/projectile_pools.h"

namespace brimhold {

Grenade::Grenade() {
  RegisterInvokable(CounterCall, [this] { Counter(); });
}

void Grenade::Author(const LauncherData& data) {
  onHit = data.onHit;
  timer = data.timer;
  explosionRadius = data.explosionRadius;
}

// From here on the physics moves it: gravity and bounces.
void Grenade::SetUp(const ProjectileInfo& info) {
  Projectile::SetUp(info);
  exploded_ = false;
  if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(velocity_ + direction_);
  if (onHit)
    Destroy(&gameObject(), LauncherData::ImpactProjectileLifeSeconds);
  else
    InvokeRepeating(CounterCall, 1, 1);
}

// Runs one second after SetUp and each second after that: a timer of 3 explodes on the third call.
// A timer of zero or less explodes on the first.
void Grenade::Counter() {
  --timer;
  if (timer > 0) return;
  CreateExplosion(transform().position(), Quat::Identity());
  OnExplosion();
}

void Grenade::OnExplosion() {
  // Contacts that still arrive after this return at once, so one grenade makes one explosion.
  exploded_ = true;
  CancelInvoke(CounterCall);
  gameObject().AddComponent<DetonatedExplosive>();
  Destroy(&gameObject());
}

bool Grenade::IsThrower(const GameObject* object) const {
  if (!object) return false;
  const GameObject* thrower = Thrower.Get();
  // With the thrower gone there is nothing to compare, so the local player's tag decides.
  if (!thrower) return object->CompareTag(PlayerStats::LocalTag);
  return object == thrower || object->transform().IsChildOf(thrower->transform());
}

void Grenade::OnCollisionEnter(const Collision& collision) {
  if (exploded_) return;
  if (!onHit) {
    PlayClipAtPoint({HitSound}, transform().position());
    return;
  }
  if (IsThrower(collision.gameObject)) return;
  onHit = false;
  CreateExplosion(collision.point, transform().rotation());
  OnExplosion();
}

GameObject* Grenade::SpawnExplosion(Vec3 position, Quat rotation) const {
  return SpawnPooled(explosion, position, rotation);
}

void Grenade::CreateExplosion(Vec3 position, Quat rotation) { SpawnExplosion(position, rotation); }

float LocalGrenade::SetUp(const LocalProjectileInfo& info) {
  damage_ = info.Damage;
  impactForce_ = info.ImpactForce;
  weaponName_ = info.WeaponID;
  Grenade::SetUp(info);
  return static_cast<float>(timer);
}

void LocalGrenade::CreateExplosion(Vec3 position, Quat rotation) {
  GameObject* made = SpawnExplosion(position, rotation);
  auto* blast = made ? made->GetComponent<LocalExplosion>() : nullptr;
  if (!blast) return;
  // The radius goes first because Setup deals the damage before it returns.
  blast->explosionRadius = explosionRadius;
  blast->Setup(weaponName_, damage_);
}

}  // namespace brimhold
