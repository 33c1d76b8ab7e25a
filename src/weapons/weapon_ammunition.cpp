/*
 * Counts a weapon's rounds and runs its reloads. Rounds are either loaded or in reserve, and the
 * reserve is a single pool or a list of magazines, as `usesClips` selects. Setup fills both;
 * ReloadWeapon starts the Reload coroutine, which opens with BeginReload and closes with
 * EndReload. A whole reload moves its ammunition at the end through LoadWeapon, a single-round one
 * moves a round after each insert wait.
 */
#include <algorithm>
#include <string>

#include "platform/engine/task.h"
#include "platform/log/log.h"
#include "weapons/weapon.h"
#include "weapons/weapon_animation_base.h"

namespace brimhold {

int Weapon::BulletsPerClip() const {
  // The cast drops the fraction: 30 rounds at a multiplier of 1.25 give 37.
  return static_cast<int>(MaxAmmoMultiplier * static_cast<float>(Authored.magazine.bulletsPerClip));
}

int Weapon::AmmoLeft() {
  // One round above the magazine size is allowed. The clamped count is stored back, so the knife's
  // -1 reads as 0.
  _ammoLeft = std::clamp(_ammoLeft, 0, std::max(0, BulletsPerClip() + 1));
  return _ammoLeft;
}

int Weapon::UnusedAmmo() const {
  if (!Authored.magazine.usesClips) return availableAmmo;
  int total = 0;
  for (int magazine : clips) total += magazine;
  return total;
}

int Weapon::MissingAmmo() {
  const int left = AmmoLeft();
  // An empty weapon that chambers a round counts one fewer: a next load of 8 gives 7.
  if (left == 0 && Authored.magazine.chamberRound) return NextClip() - 1;
  return NextClip() - left;
}

bool Weapon::CanReload() { return !Knife() && !Reloading() && AmmoLeft() < NextClip(); }

float Weapon::ReloadTime() {
  const float wholeReload = Authored.magazine.reloadTime * ReloadTimeMultiplier;
  if (!Authored.magazine.singleReload) return wholeReload;
  return wholeReload + SingleReloadInsertTime() * static_cast<float>(MissingAmmo());
}

void Weapon::AddAmmunition(int ammo) {
  if (ammo == 0) return;
  if (!Authored.magazine.usesClips) {
    // The pool also takes negative amounts, which is how reloads draw from it, and stops at 0.
    availableAmmo = std::max(0, availableAmmo + ammo);
    return;
  }
  if (ammo < 0) {
    LogWarning("Can't add negative ammunition to weapon that uses clips", WeaponName());
    return;
  }
  AddMagazines(ammo);
}

void Weapon::AddMagazines(int ammo) {
  const int size = BulletsPerClip();
  // The size is a divisor below, so zero has to be turned away here.
  if (size <= 0) {
    LogError("Can't add ammunition to a weapon whose magazine holds no rounds", WeaponName());
    return;
  }
  if (ammo <= size) {
    clips.push_back(ammo);
    return;
  }
  // The partial magazine goes ahead of the full ones: 70 rounds at 30 append 10, 30, 30.
  if (ammo % size > 0) clips.push_back(ammo % size);
  clips.insert(clips.end(), static_cast<std::size_t>(ammo / size), size);
}

// Without magazines the next load takes what the pool and the rounds still
// loaded can fill of one magazine, so a reload never loads less than it could
// nor refuses while rounds are spare.
int Weapon::NextClip() {
  if (Authored.magazine.usesClips) return clips.empty() ? 0 : clips.front();
  return std::min(BulletsPerClip(), AmmoLeft() + availableAmmo);
}

void Weapon::LoadWeapon() {
  if (Knife()) {
    SetAmmoLeft(-1);
    return;
  }
  // Both counts are read before the reserve changes, because NextClip depends on it.
  const int next = NextClip();
  const int left = AmmoLeft();
  if (Authored.magazine.usesClips) {
    if (!clips.empty()) clips.erase(clips.begin());
    // Rounds still loaded go to the back of the list, behind the magazines already waiting.
    if (left > 0) AddAmmunition(left);
  } else {
    // The pool pays only the difference: with 5 left and a next load of 30 it gives up 25.
    AddAmmunition(left - next);
  }
  SetAmmoLeft(next);
}

void Weapon::OnPickupAmmo(int pickedClips) {
  if (Knife()) return;
  for (int i = 0; i < pickedClips; ++i) AddAmmunition(BulletsPerClip());
  UpdateStats();
  if (CanReload() && AmmoLeft() <= 0) ReloadWeapon();
}

void Weapon::Setup(const WeaponLoadout& weaponLoadout) {
  loadout = weaponLoadout;
  SetupAttachments(loadout);
  if (Knife()) {
    LoadWeapon();
    return;
  }
  // The loaded rounds pass through the reserve before the spare ones arrive; otherwise a pool
  // weapon set to 5 loaded rounds would fill up from the spares. A negative amount selects the
  // default.
  AddAmmunition(loadout.LoadedAmmo < 0 ? BulletsPerClip() : loadout.LoadedAmmo);
  LoadWeapon();
  AddAmmunition(loadout.MagazineAmmo < 0 ? StartingClips() * BulletsPerClip() : loadout.MagazineAmmo);
}

void Weapon::ReloadWeapon() {
  if (Knife() || !CanReload()) return;
  CancelInvoke("ReturnToControllerPosition");
  if (reload_) {
    LogWarning("Reload isn't null", WeaponName());
    StopReloadTask();
  }
  reload_ = StartTask(Reload(MissingAmmo()));
}

Task Weapon::Reload(int missingAmmo) {
  BeginReload();
  if (!Authored.magazine.singleReload) {
    co_await WaitForSeconds(ReloadTime());
    EndReload(true);
    co_return;
  }
  co_await WaitForSeconds(StartAndFinishReloadTime());
  for (int i = 0; i < missingAmmo; ++i) {
    co_await WaitForSeconds(SingleReloadInsertTime());
    SetAmmoLeft(AmmoLeft() + 1);
    AddAmmunition(-1);
    UpdateStats();
  }
  co_await WaitForSeconds(StartAndFinishReloadTime());
  EndReload(true);
}

void Weapon::BeginReload() {
  m_Reloading = true;
  const float time = Authored.magazine.singleReload ? StartAndFinishReloadTime() : ReloadTime();
  const float insertTime = SingleReloadInsertTime();
  const int missing = MissingAmmo();
  TryAnimation(
      m_WeaponAnimation, [&](WeaponAnimationBase& driver) { driver.Reload(time, insertTime, missing); },
      "Weapon anim failed!");
  SyncState(PlayerState::Reloading);
  setupTargetPosition = true;
  targetPosition = Position::Default;
  SetPosition(Position::Default);
}

void Weapon::EndReload(bool completed) {
  reload_ = {};
  m_Reloading = false;
  // A single-round reload has already moved its rounds. This comes before the Disabled check, so a
  // completed reload counts even then.
  if (completed && !Authored.magazine.singleReload) LoadWeapon();
  if (Disabled) return;
  ReturnToControllerPositionDelayed();
  SyncState(GetCurrentState());
  UpdateStats();
}

void Weapon::StopReloadTask() {
  if (reload_) StopTask(reload_);
  reload_ = {};
}

void Weapon::StopReloadEarly() {
  // The task stops first because EndReload clears the handle needed to stop it. A whole reload cut
  // short loads nothing.
  StopReloadTask();
  EndReload(false);
}

}  // namespace brimhold
