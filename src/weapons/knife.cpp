/*
 * Turns each press into one swing, made as a bullet with a short life. Update queues the swing
 * with a delay, and OnShotFire spawns the probe, reports the swing with no flight time and sets
 * the probe going. SpawnLocalBullet, shared with the guns, gives it its reach and shooter.
 */
#include "weapons/knife.h"

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "weapons/gun.h"
#include "weapons/local_bullet.h"
#include "weapons/weapon_input.h"

namespace brimhold {
namespace {

constexpr float SwingLandsAfter = 0.5f;  // of a fire interval
constexpr float ProbeLifeTime = 1.0f;

}  // namespace

void Knife::Update() {
  Weapon::Update();
  // With a fire interval of 0.8 s the swing lands 0.4 s after the press.
  if (IWeaponInput::Current().GetButtonDown(InputAction::Fire)) QueueShots(1, FireRate() * SwingLandsAfter);
}

// The perk multiplier is not applied to a swing.
const LocalProjectileInfo& Knife::BulletInfo() {
  if (!bulletInfoMade_) {
    // Damage and impact force stay as read at the first swing; OnShotFire renews only the other
    // values.
    bulletInfo_ = LocalProjectileInfo({}, {}, ProbeSpeed, WeaponID(), Damage(), ImpactForce(), ProbePenetration);
    bulletInfoMade_ = true;
  }
  return bulletInfo_;
}

void Knife::OnShotFire(Vec2 spread) {
  Weapon::OnShotFire(spread);
  BulletInfo();
  const Transform* parent = transform().parent();
  const Transform& hand = parent ? *parent : transform();
  const Vec3 start = FirePoint ? FirePoint->transform().position() : transform().position();
  LocalBullet* probe = SpawnLocalBullet(Bullet, *this, start, hand.rotation());
  bulletInfo_.FirePosition = hand.position();
  bulletInfo_.Inaccuracy = spread;
  FireOverNetwork(spread, 0);
  firingAllowed_ = true;
  bulletInfo_.LifeTime = ProbeLifeTime;
  bulletInfo_.PenetrationMultiplier = Penetration();
  if (!probe) LogError("No bullet template assigned to the knife", WeaponName());
  SetupProjectile(probe, bulletInfo_);
  SyncState(PlayerState::Idle);
}

}  // namespace brimhold
