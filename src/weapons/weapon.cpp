/*
 * Runs a held weapon from draw to put-away: it eases the pose and field of view, widens and
 * recovers spread, and fires queued shots. QueueShots only records a request; RunFireCycle, called
 * from Update, decides each frame whether a shot may leave and calls OnShotFire. firedShots_ marks
 * a firing sequence, from its first shot until EndFiringSequence, and steers spread recovery and
 * the reported state. Delayed steps go by name through Invoke, so the names in RegisterCalls must
 * match those used elsewhere.
 */
#include "weapons/weapon.h"

#include <cmath>

#include "match/event_handler.h"
#include "platform/engine/clock.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "weapons/local_weapon_player.h"
#include "weapons/projectile_info.h"
#include "weapons/weapon_animation_base.h"
#include "weapons/weapon_rig.h"

namespace brimhold {
namespace {

constexpr float AllowFiringDelay = 0.1f;
constexpr float UpdateStatsDelay = 0.2f;
constexpr float SpreadRecoveryPerSecond = 4.0f;

double Now() { return Time::Current().time(); }

}  // namespace

IWeaponRig& Weapon::Rig() const { return IWeaponRig::Current(); }

void Weapon::RegisterCalls() {
  RegisterInvokable("ReturnToControllerPosition", [this] { ReturnToControllerPosition(); });
  RegisterInvokable("AllowFiring", [this] { AllowFiring(); });
  RegisterInvokable("UpdateStats", [this] { UpdateStats(); });
  RegisterInvokable("ReloadWeapon", [this] { ReloadWeapon(); });
}

void Weapon::Awake() {
  RegisterCalls();
  weaponAnimation_ = gameObject().GetComponentInChildren<WeaponAnimationBase>(true);
  if (!weaponAnimation_) {
    LogError("Weapon Animation Null", WeaponName());
    DisableWeapon();
    SetEnabled(false);
    return;
  }
  if (Refused()) {
    LogError("Can't have a weapon that is single reload and usesclips", WeaponName());
    // There is no return here: the weapon is still set up, but Refused keeps AllowFiring from
    // enabling fire.
    DisableWeapon();
  }
  attachments_.clear();
  clips_.clear();
  instantiatedAttachments_ = ExistingAttachments;
  defaultSway_ = Rig().IdleBobbingAmount();
  walkSway_ = Rig().BobbingAmount();
  weaponAnimation_->SingleReload = Authored.magazine.singleReload;
  CurrentSmoothMultiplier = 1.0f;
  TargetPosOffset = Vec3::Zero();
  setupTargetPosition_ = false;
  // Easing starts from the pose the object already has, so the first frame does not jump.
  currentPos_ = transform().localPosition;
  currentRot_ = transform().localRotation;
}

void Weapon::OnEnable() {
  disabled_ = Refused();
  resetSmoothMultiplier_ = true;
  pickupAmmoListener_ = EventHandler::OnPickupAmmo().Add([this](int pickedClips) { OnPickupAmmo(pickedClips); });
  runToggleListener_ = EventHandler::OnRunToggle().Add([this](bool run) { OnRunToggle(run); });
  TryAnimation(
      weaponAnimation_, [&](WeaponAnimationBase& driver) { driver.DrawWeapon(); }, "Weapon anim failed...");
  Rig().ClearClip();
  // PutAway cleared firingAllowed_, so a weapon drawn again cannot fire until this call comes.
  Invoke("AllowFiring", AllowFiringDelay);
  Invoke("UpdateStats", UpdateStatsDelay);
  EventHandler::OnWeaponDrawEvent(*this);
  UpdateStats();
  UpdateTargetPosition(controllerRunning_);
}

void Weapon::OnDisable() {
  // PutAway and not DisableWeapon, so no hide animation is started on an object being disabled.
  PutAway();
  CancelInvoke("ReturnToControllerPosition");
  StopAllTasks();
  pickupAmmoListener_.Reset();
  runToggleListener_.Reset();
}

void Weapon::PutAway() {
  firingAllowed_ = false;
  disabled_ = true;
  StopReloadTask();
  EndReload(false);
  ApplyPosition(Position::Default);
}

void Weapon::DisableWeapon() {
  PutAway();
  TryAnimation(
      weaponAnimation_, [&](WeaponAnimationBase& driver) { driver.HideWeapon(); }, "Weapon anim failed...");
  Rig().SetHeadAnimationState(0);
}

void Weapon::Update() {
  const float deltaTime = Time::Current().deltaTime();
  if (resetSmoothMultiplier_)
    CurrentSmoothMultiplier = Lerp(CurrentSmoothMultiplier, 1.0f, currentSmoothLerpSpeed_ * deltaTime);
  EasePose(deltaTime);
  EaseFieldOfView(deltaTime);
  RecoverSpread(deltaTime);
  // Must follow EasePose, whose new rotation it measures, and precede RunFireCycle, which reads
  // inCorrectPosition_.
  CheckPosition(deltaTime);
  RunFireCycle();
}

void Weapon::EasePose(float deltaTime) {
  // A share of the remaining way, not a fixed speed: 0.02 s at a smoothness of 8 covers 16 percent
  // of it.
  const float step = deltaTime * CurrentSmooth();
  currentRot_ = Quat::Slerp(currentRot_, targetLocalRot_, step);
  currentPos_ = Vec3::Lerp(currentPos_, targetLocalPos_, step);
  // The offsets are added only on output; put into currentPos_ or currentRot_ they would pile up
  // frame after frame.
  transform().localPosition = currentPos_ + TargetPosOffset;
  transform().localRotation = currentRot_ * TargetRotOffset;
}

void Weapon::EaseFieldOfView(float deltaTime) {
  IWeaponRig& rig = Rig();
  const float fov = rig.FieldOfView();
  if (std::fabs(fov - currentFov_) > 0.001f) rig.SetFieldOfView(Lerp(fov, currentFov_, deltaTime * CurrentSmooth()));
}

void Weapon::RecoverSpread(float deltaTime) {
  const float base = CurrentBaseSpread();
  if (std::fabs(currentSpread_ - base) <= 0.01f) return;
  // Spread shrinks only between firing sequences, at 4 units a second: from 3 down to a base of 1
  // takes half a second.
  if (firedShots_ <= 0) currentSpread_ = MoveTowards(currentSpread_, base, SpreadRecoveryPerSecond * deltaTime);
  // Applies during fire too. The fmax keeps the range valid when the maximum is below the base.
  currentSpread_ = Clamp(currentSpread_, base, std::fmax(base, CurrentMaxSpread()));
}

void Weapon::CheckPosition(float deltaTime) {
  inCorrectPosition_ = Quat::Angle(transform().localRotation, targetLocalRot_) < Authored.correctRotationThreshold;
  if (targetPosition_ != Position::Default) return;
  if (inCorrectPosition_ || !GoingToFire())
    currentSmooth_ = Authored.runSmooth;
  else
    currentSmooth_ += deltaTime * Authored.runSmooth * 25.0f;
}

void Weapon::RunFireCycle() {
  // Endless fire (-1) counts as queued.
  if (!GoingToFire()) {
    // The sequence stays open until the last shot's interval has passed, so a shot queued before
    // then continues it and raises no new fire event.
    if (firedShots_ != 0 && Time::Current().HasReached(nextValidFireTime_)) EndFiringSequence();
    return;
  }
  if (!CanFire(true)) {
    // The rest of a burst is dropped and not held back, so it does not go off by itself after a
    // reload.
    queuedShots_ = 0;
    return;
  }
  // Only the first shot of a sequence waits for a running player's weapon to swing into place; the
  // queue is kept meanwhile.
  if (firedShots_ == 0 && !inCorrectPosition_ && Rig().Running()) {
    CancelInvoke("ReturnToControllerPosition");
    if (targetPosition_ == Position::Run) LogWarning("Target Position is Running", WeaponName());
    return;
  }
  if (!Time::Current().HasReached(nextValidFireTime_)) return;
  // A delayed shot takes two passes. The first moves the next valid time on by the delay and the
  // second fires: with 0.3 s begun at 10.0, the shot leaves on the first frame at or after 10.3.
  if (fireDelay_ > 0.001f && !triggeredDelay_) {
    triggeredDelay_ = true;
    OnShotBegin();
    return;
  }
  triggeredDelay_ = false;
  OnShotFire(CreateSpread());
  // Endless fire stays at -1 here and ends through QueueShots with a count of 0 or when CanFire
  // fails.
  if (queuedShots_ > 0) --queuedShots_;
}

void Weapon::EndFiringSequence() {
  startedAmmo_ = 0;
  firedShots_ = 0;
  // firedShots_ must already be 0, or GetCurrentState would still report firing.
  SyncState(GetCurrentState());
  EventHandler::OnWeaponFireEndEvent(*this);
}

bool Weapon::CanFire(bool checkReloading) {
  // A knife needs no ammunition and is not held up by a reload.
  if (!Knife()) {
    if (AmmoLeft() <= 0) return false;
    if (checkReloading && Reloading()) return false;
  }
  return firingAllowed_;
}

void Weapon::QueueShots(int count, float delay) {
  if (count == 0 && queuedShots_ == -1) {
    queuedShots_ = 0;
    return;
  }
  // Reloading is left out of this check so that a shot can interrupt a single-round reload below.
  // With other weapons, RunFireCycle drops the queue if the reload is still running. A burst in
  // progress is not extended.
  if (!CanFire(false) || queuedShots_ > 0) return;
  if (reloading_ && Authored.magazine.singleReload) StopReloadEarly();
  queuedShots_ = count;
  fireDelay_ = delay;
  UpdateTargetPosition(false);
}

void Weapon::OnShotBegin() { nextValidFireTime_ = Now() + fireDelay_; }

void Weapon::OnShotFire(Vec2) {
  // Only an aimed weapon that is not disabled can skip the animation, and then only if its aim
  // data turns it off.
  const bool playAnimation = disabled_ || targetPosition_ != Position::Aim || Authored.aim.aimAnimation;
  if (firedShots_ == 0) {
    // Read before the round is taken off, so it holds the count the sequence started with.
    startedAmmo_ = AmmoLeft();
    EventHandler::OnWeaponFireEvent(*this, playAnimation);
  }
  if (!Knife()) SetAmmoLeft(AmmoLeft() - 1);
  ++firedShots_;
  // Counted from now and not from the previous due time, so a slow frame does not cause a run of
  // catch-up shots.
  nextValidFireTime_ = Now() + FireRate();
  // Each shot made while running restarts the wait, so the weapon goes back only after the last
  // one.
  CancelInvoke("ReturnToControllerPosition");
  if (Rig().Running()) ReturnToControllerPositionDelayed();
  UpdateStats();
  SyncState(Aimed() ? PlayerState::AimFire : PlayerState::Firing);
  PlayFireSound();
  if (playAnimation)
    TryAnimation(
        weaponAnimation_, [&](WeaponAnimationBase& driver) { driver.FireWeapon(); }, "Weapon anim failed...");
  if (AmmoLeft() == 0 && weaponAnimation_) Invoke("ReloadWeapon", weaponAnimation_->GetEmptyReloadDelay());
}

Vec2 Weapon::CreateSpread() {
  RandomSource& random = RandomSource::Current();
  // The two axes are drawn independently, so shots fill a square and not a circle.
  spread_ = {random.Range(-currentSpread_, currentSpread_), random.Range(-currentSpread_, currentSpread_)};
  return spread_;
}

void Weapon::FireOverNetwork(Vec2 spread, float projectileLife) {
  ILocalWeaponPlayer* player = ILocalWeaponPlayer::Current();
  // Without a networked player the shot stays local and nothing is reported.
  if (!player) return;
  IWeaponRig& rig = Rig();
  player->FireOverNetwork(spread, AmmoLeft(), UnusedAmmo(), rig.FirePointPosition(), rig.FirePointRotation(),
                          projectileLife);
}

float Weapon::SetupProjectile(ILocalProjectile* projectile, const LocalProjectileInfo& info) {
  // The answer is the flight time; a projectile that could not be made counts as 0.
  return projectile ? projectile->SetUp(info) : 0.0f;
}

void Weapon::SyncState(PlayerState state) {
  if (ILocalWeaponPlayer* player = ILocalWeaponPlayer::Current()) player->SetWeaponState(state);
}

PlayerState Weapon::GetCurrentState() const {
  const bool aimed = Aimed();
  // The order of the tests is the priority: firing hides a reload, and a reload hides aiming and
  // running.
  if (firedShots_ > 0) return aimed ? PlayerState::AimFire : PlayerState::Firing;
  if (aimed && !Reloading()) return PlayerState::Aimed;
  if (Reloading()) return PlayerState::Reloading;
  if (Rig().Running()) return PlayerState::Running;
  return PlayerState::Idle;
}

void Weapon::PlayClip(const std::string& clip, float pitch) { Rig().PlayClip(clip, pitch); }

void Weapon::PlayFireSound() {
  // The last round's shot must not be cut by the reload sound on the shared
  // source.
  if (AmmoLeft() <= 0)
    Rig().PlayClipAtPoint(FireSound, transform().position());
  else
    PlayClip(FireSound, 1.0f);
}

void Weapon::UpdateStats() {
  Rig().SetAmmo(AmmoLeft(), UnusedAmmo());
  EventHandler::OnWeaponStatsUpdateEvent(*this);
}

void Weapon::AllowFiring() {
  // Asks Refused again because this timer also runs for a weapon that Awake turned down.
  firingAllowed_ = !Refused();
  Rig().SetHeadAnimationState(0);
}

void Weapon::ReturnToControllerPositionDelayed() { Invoke("ReturnToControllerPosition", ReturnToControllerDelay); }

}  // namespace brimhold
