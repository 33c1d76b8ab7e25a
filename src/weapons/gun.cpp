/*
 * Runs a gun each frame and at each shot. Update turns the buttons into queued shots, reloads,
 * aiming and mode changes, ends the muzzle flash and moves the recoil along. OnShotFire ejects a
 * casing, launches the bullet, reports it with its flight time, kicks the gun and widens the
 * spread. Shots and frames meet in the recoil state: a shot rewinds the curves and sets a new
 * kick, AdvanceCurves blends it into the target offsets, and Recover fades it while the gun is not
 * firing.
 */
#include "weapons/gun.h"

#include <algorithm>
#include <cmath>

#include "match/event_handler.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/math/scalar.h"
#include "platform/physics/components/rigidbody.h"
#include "rules/weapon_template_data.h"
#include "weapons/local_bullet.h"
#include "weapons/projectile_pools.h"
#include "weapons/weapon_input.h"
#include "weapons/weapon_rig.h"

namespace brimhold {
namespace {

constexpr float CurveRunFraction = 0.95f;  // the curves run through in just under one fire interval
constexpr float CameraReturnPerSecond = 4.0f;
constexpr float AimedFireSpreadDivisor = 2.0f;
constexpr float ShellEjectOffset = 0.06f;  // metres right of the gun
constexpr float ShellEjectSpeed = 1.5f;    // metres per second

}  // namespace

LocalBullet* SpawnLocalBullet(const std::string& templateName, const Weapon& weapon, Vec3 position, Quat rotation) {
  if (templateName.empty()) return nullptr;
  GameObject* object = SpawnPooled(templateName, position, rotation);
  auto* bullet = object ? object->GetComponent<LocalBullet>() : nullptr;
  if (!bullet) return nullptr;
  bullet->maxRange = weapon.Authored.maxRange;
  // The shooter is the root of the weapon's hierarchy, not the gun object itself.
  bullet->Shooter = &weapon.transform().root()->gameObject();
  return bullet;
}

void Gun::Awake() {
  if (GameObject* flash = MuzzleFlash.Get()) flash->SetActive(false);
  // The chambered round counts as part of the clip, so a clip of 30 becomes 31.
  if (ChamberRound()) ++Authored.magazine.bulletsPerClip;
  if (!positionAfterFire.keys.empty()) {
    // WeaponRecoil rewrites the last key's value at every shot. Keeping the authored value lets
    // each shot scale from it instead of from the previous shot's result.
    lastPositionIndex_ = static_cast<int>(positionAfterFire.keys.size()) - 1;
    startLastPositionKeyValue_ = positionAfterFire.keys.back().value;
  }
  // PlayReloadCues waits for the difference between neighbouring times, so they must ascend. The
  // stable sort keeps cues with equal times in their authored order.
  std::stable_sort(reloadComponents.begin(), reloadComponents.end(),
                   [](const ReloadClipMember& a, const ReloadClipMember& b) { return a.playTime < b.playTime; });
  gunType_ = GunValues().fireMode;
  Weapon::Awake();
}

void Gun::OnEnable() {
  Weapon::OnEnable();
  // An index of -1 marks the first enable. Later ones skip this, so the mode the player chose
  // survives putting the gun away.
  if (fireIndex_ == -1) maxIndex_ = fireIndex_ = static_cast<int>(gunType_);
}

void Gun::Update() {
  Weapon::Update();
  const float deltaTime = Time::Current().deltaTime();
  ReadButtons();
  if (flashing_ && Time::Current().time() - flashingStamp_ >= MuzzleFlashTime) {
    flashing_ = false;
    if (GameObject* flash = MuzzleFlash.Get()) flash->SetActive(false);
  }
  if (!Firing()) Recover(deltaTime);
  AdvanceCurves(deltaTime);
  if (Transform* node = Rig().CameraRecoilNode())
    node->localPosition = Vec3::MoveTowards(node->localPosition, Vec3::Zero(), CameraReturnPerSecond * deltaTime);
}

void Gun::ReadButtons() {
  IWeaponInput& input = IWeaponInput::Current();
  switch (gunType_) {
    case FireType::Auto:
      // The Firing() check matters on release: without it a zero would be queued on every frame
      // the button is up.
      if (input.GetButtonDown(InputAction::Fire))
        QueueShots(-1, 0);
      else if (!input.GetButton(InputAction::Fire) && Firing())
        QueueShots(0, 0);
      break;
    case FireType::Semi:
      if (input.GetButtonDown(InputAction::Fire)) QueueShots(1, 0);
      break;
    case FireType::Burst:
      if (input.GetButtonDown(InputAction::Fire)) QueueShots(GunValues().shotsPerBurst, 0);
      break;
    default:
      LogError("Unknown fire mode " + std::to_string(static_cast<int>(gunType_)), WeaponName());
      break;
  }
  if (input.GetButtonUp(InputAction::Reload)) ReloadWeapon();
  // Aiming is a toggle: one press aims, the next goes back.
  if (input.GetButtonDown(InputAction::Aim) && CanAim()) SetTargetPosition(Aimed() ? Position::Default : Position::Aim);
  if (input.GetButtonUp(InputAction::FireMode) && maxIndex_ != 0) CycleFireMode();
}

void Gun::CycleFireMode() {
  // Cycles from mode 0 up to the authored mode's number and round again: an authored mode of 2
  // gives 2, 0, 1, 2. Modes with a higher number cannot be reached.
  fireIndex_ = (fireIndex_ + 1) % (maxIndex_ + 1);
  gunType_ = static_cast<FireType>(fireIndex_);
  EventHandler::OnWeaponStatsUpdateEvent(*this);  // the fire-mode label follows
}

void Gun::Recover(float deltaTime) {
  if (Transform* node = Rig().CameraRecoilNode())
    node->localRotation = Quat::Lerp(node->localRotation, Quat::Identity(), CameraRecoveryRate * deltaTime);
  // Each frame takes away a share of what is left, so the kick fades quickly at first and then
  // ever more slowly. With a speed of 5 and a frame of 0.02 s the share is a tenth.
  const float step = currentSmoothLerpSpeed_ * deltaTime;
  originalOffset_ = Vec3::Lerp(originalOffset_, Vec3::Zero(), step);
  shotRecoil_ = Vec3::Lerp(shotRecoil_, Vec3::Zero(), step);
  originalRot_ = Quat::Slerp(originalRot_, Quat::Identity(), step);
  recoilRot_ = Quat::Slerp(recoilRot_, Quat::Identity(), step);
}

void Gun::AdvanceCurves(float deltaTime) {
  if (fireKeyFrame_ < endFireFrame_) {
    // With no fire interval the curves end at once.
    const float interval = FireRate() * CurveRunFraction;
    // A fire interval of 0.1 s runs the curves through in 0.095 s, so they are done before the
    // next shot. The last step may pass the end, where the curve holds its final value.
    fireKeyFrame_ = interval > 0 ? fireKeyFrame_ + deltaTime / interval : endFireFrame_;
  }
  // The offset held when the shot fell is the base and the new kick is added by the curve. As the
  // default curves start at 0, a shot in mid-recoil goes on from the present pose without a jump.
  TargetPosOffset = originalOffset_ + shotRecoil_ * positionAfterFire.Evaluate(fireKeyFrame_);
  TargetRotOffset = originalRot_ * Quat::Slerp(Quat::Identity(), recoilRot_, rotationAfterFire.Evaluate(fireKeyFrame_));
}

float Gun::VerticalBump() const {
  const GunData& gun = GunValues();
  // Counting at least one shot keeps the divisor from becoming zero. With a vpDecay of 0.5 the
  // fourth shot divides by 2 and bumps half as much as the first.
  const float shots = static_cast<float>(std::max(1, FiredShots()));
  return gun.vbMultiplier * gun.bumpPerShot / std::pow(shots, gun.vpDecay);
}

float Gun::SettleValue() const {
  return positionAfterFire.keys.empty() ? 0.0f : positionAfterFire.keys[lastPositionIndex_].value;
}

const LocalProjectileInfo& Gun::BulletInfo() {
  // Built once and then reused. FireOneShot refreshes speed, damage, spread, position, life time
  // and penetration for each shot; the weapon id and impact force stay as they were first read.
  if (!bulletInfoMade_) {
    bulletInfo_ = LocalProjectileInfo({}, {}, ProjectileSpeed(), WeaponID(), Damage(), ImpactForce(), 1);
    bulletInfo_.CreateImpact = false;
    bulletInfoMade_ = true;
  }
  return bulletInfo_;
}

void Gun::OnShotFire(Vec2 spread) {
  Weapon::OnShotFire(spread);
  EjectShell();
  // The bullet goes before the report, which needs its flight time.
  const float lifeTime = FireBullet(spread);
  FireOverNetwork(spread, lifeTime);
  // The kick takes its turning strength from the current spread, so it must come before the spread
  // grows, or this shot would kick with the next one's spread.
  WeaponRecoil();
  SetCurrentSpread(CurrentSpread() + CurrentSpreadPerShot() / (Aimed() ? AimedFireSpreadDivisor : 1.0f));
}

// The casing flies out to the right and up; its script returns it to the pool.
void Gun::EjectShell() {
  const Transform& at = transform();
  GameObject* shell = SpawnPooled(ShellCasing, at.position() + at.right() * ShellEjectOffset, at.rotation());
  if (auto* body = shell ? shell->GetComponent<Rigidbody>() : nullptr)
    body->SetVelocity(at.right() * ShellEjectSpeed + at.up() * (ShellEjectSpeed / 2));
}

float Gun::FireBullet(Vec2 spread) {
  const float lifeTime = FireOneShot(spread);
  if (!Aimed()) Flash();
  lifeTime_ = lifeTime;
  return lifeTime;
}

float Gun::FireOneShot(Vec2 spread) {
  BulletInfo();
  const Transform& muzzle = FirePoint ? FirePoint->transform() : transform();
  bulletInfo_.Inaccuracy = spread;
  bulletInfo_.FirePosition = muzzle.position();
  bulletInfo_.ProjectileSpeed = BulletSpeedMultiplier * ProjectileSpeed();
  bulletInfo_.LifeTime = GunData::BulletLifeSeconds;
  bulletInfo_.Damage = Damage() * DamageMultiplier;
  bulletInfo_.PenetrationMultiplier = Penetration();
  const Transform* parent = transform().parent();
  const Quat rotation = GunValues().useParentRotationForAimedFire && parent ? parent->rotation() : muzzle.rotation();
  LocalBullet* bullet = SpawnLocalBullet(Bullet, *this, bulletInfo_.FirePosition, rotation);
  if (!bullet) {
    // The zero returned here does not stop the shot: it is still reported, with no flight time,
    // and still adds recoil and spread.
    LogError("No bullet template assigned to the gun", WeaponName());
    return 0;
  }
  return SetupProjectile(bullet, bulletInfo_);
}

void Gun::Flash() {
  GameObject* flash = MuzzleFlash.Get();
  if (!flash || !UsesMuzzleFlash()) return;
  flash->SetActive(true);
  flashing_ = true;
  // A shot fired while the flash is lit restarts its time, so the flash ends MuzzleFlashTime after
  // the latest shot.
  flashingStamp_ = Time::Current().time();
}

}  // namespace brimhold
