/*
 * Throws grenades: Update queues a shot with the wind-up as its delay, OnShotBegin plays the
 * wind-up, and OnShotFire throws and then reports. FireProjectile leaves the pose and spread of
 * the throw in members, and the report reads them from there.
 */
#include "weapons/launcher.h"

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "weapons/grenade.h"
#include "weapons/grenade_animation.h"
#include "weapons/local_weapon_player.h"
#include "weapons/projectile_pools.h"
#include "weapons/weapon_input.h"

namespace brimhold {

const LauncherData& LauncherValues(const WeaponTemplateData& data) {
  static const LauncherData standard;
  // The result may point into the given data, so it must not be kept longer than that data.
  return data.launcher ? *data.launcher : standard;
}

float Launcher::WeaponDelay() const { return LauncherValues(Authored).weaponDelay; }

// The shot is queued with the wind-up as its pre-fire delay: the throw happens WeaponDelay
// after the press.
void Launcher::Update() {
  Weapon::Update();
  IWeaponInput& input = IWeaponInput::Current();
  // This asks on every frame the button is held, not just on the press.
  if (input.GetButton(InputAction::Fire)) QueueShots(1, WeaponDelay());
  if (input.GetButtonUp(InputAction::Reload)) ReloadWeapon();
}

GrenadeAnimation* Launcher::GrenadeDriver() {
  // A flag marks the lookup as done because null is a valid result, when the animation is of
  // another kind.
  if (!driverLookedUp_) {
    grenadeAnimation_ = dynamic_cast<GrenadeAnimation*>(Animation());
    driverLookedUp_ = true;
  }
  return grenadeAnimation_;
}

void Launcher::OnShotBegin() {
  GrenadeAnimation* driver = GrenadeDriver();
  TryAnimation(
      driver, [&](WeaponAnimationBase&) { driver->PreFireWeapon(WeaponDelay()); }, "Weapon anim failed...");
  Weapon::OnShotBegin();
}

const LocalProjectileInfo& Launcher::BulletInfo() {
  if (!bulletInfoMade_) {
    bulletInfo_ = LocalProjectileInfo({}, {}, ProjectileSpeed(), WeaponID(), Damage(), ImpactForce(), 0);
    bulletInfoMade_ = true;
  }
  return bulletInfo_;
}

// The other players' copies leave from where this one did, so they land together.
void Launcher::OnShotFire(Vec2 spread) {
  Weapon::OnShotFire(spread);
  // Must come before the report, which sends the pose and spread set in here. The spread is the
  // one drawn for this throw, not the argument.
  FireProjectile();
  if (ILocalWeaponPlayer* player = ILocalWeaponPlayer::Current())
    player->FireOverNetwork(bulletInfo_.Inaccuracy, AmmoLeft(), UnusedAmmo(), thrownFrom_, thrownTowards_, 0);
}

void Launcher::FireProjectile() {
  BulletInfo();
  Transform& thrower = transform().root() ? *transform().root() : transform();
  // This is the position of the thrower's root, while the grenade itself appears at the fire
  // point.
  bulletInfo_.FirePosition = thrower.position();
  bulletInfo_.Inaccuracy = CreateSpread();
  const Transform* parent = transform().parent();
  thrownFrom_ = FirePoint ? FirePoint->transform().position() : transform().position();
  thrownTowards_ = (parent ? *parent : transform()).rotation();
  GameObject* made = SpawnPooled(Projectile, thrownFrom_, thrownTowards_);
  auto* grenade = made ? made->GetComponent<LocalGrenade>() : nullptr;
  if (!grenade) {
    LogError("No grenade template assigned to the launcher", WeaponName());
    return;
  }
  // The fuse, contact trigger and thrower must be in place before the grenade is set up: its SetUp
  // chooses between countdown and contact.
  grenade->Author(LauncherValues(Authored));
  grenade->Thrower = &thrower.gameObject();
  SetupProjectile(grenade, bulletInfo_);
}

}  // namespace brimhold
