/*
 * Keeps the rounds loaded in a weapon and its reserve, and runs both kinds of reload. The reserve
 * is either a list of magazines, whose front one is loaded next, or a single pool of rounds,
 * chosen by usesClips. ReloadWeapon starts the Reload task, which brackets its waits with
 * BeginReload and EndReload; StopReloadEarly ends the task and then runs the same EndReload
 * without loading.
 */
#include <algorithm>
#include <string>

#include "platform/engine/task.h"
#include "platform/log/log.h"
#include "weapons/weapon.h"
#include "weapons/weapon_animation_base.h"

namespace brimhold {

// Truncates: 15 rounds with a multiplier of 1.5 give 22.
int Weapon::BulletsPerClip() const {
  return static_cast<int>(MaxAmmoMultiplier * static_cast<float>(Authored.magazine.bulletsPerClip));
}

// The extra round above the magazine size leaves room for a chambered one. A knife's stored -1
// reads as 0.
int Weapon::AmmoLeft() {
  ammoLeft_ = std::clamp(ammoLeft_, 0, std::max(0, BulletsPerClip() + 1));
  return ammoLeft_;
}

int Weapon::UnusedAmmo() const {
  if (!Authored.magazine.usesClips) return availableAmmo_;
  int total = 0;
  for (int magazine : clips_) total += magazine;
  return total;
}

int Weapon::MissingAmmo() {
  const int left = AmmoLeft();
  if (left == 0 && Authored.magazine.chamberRound) return NextClip() - 1;
  return NextClip() - left;
}

// With a pool, NextClip counts the loaded rounds too, so an empty pool gives no reload: 4 loaded
// and 0 spare compare 4 < 4.
bool Weapon::CanReload() { return !Knife() && !Reloading() && AmmoLeft() < NextClip(); }

// A single reload lasts as long as the waits in Reload: with multiplier 1, reloadTime 2, insert
// time 0.5 and 4 missing rounds, 1 + 4 * 0.5 + 1 = 4 seconds.
float Weapon::ReloadTime() {
  const float wholeReload = Authored.magazine.reloadTime * ReloadTimeMultiplier;
  if (!Authored.magazine.singleReload) return wholeReload;
  return wholeReload + SingleReloadInsertTime() * static_cast<float>(MissingAmmo());
}

void Weapon::AddAmmunition(int ammo) {
  // Without this return, zero would append an empty magazine.
  if (ammo == 0) return;
  if (!Authored.magazine.usesClips) {
    availableAmmo_ = std::max(0, availableAmmo_ + ammo);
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
  if (size <= 0) {
    LogError("Can't add ammunition to a weapon whose magazine holds no rounds", WeaponName());
    return;
  }
  if (ammo <= size) {
    clips_.push_back(ammo);
    return;
  }
  // The partial magazine goes in before the full ones: 35 rounds at size 10 append 5, 10, 10, 10.
  if (ammo % size > 0) clips_.push_back(ammo % size);
  clips_.insert(clips_.end(), static_cast<std::size_t>(ammo / size), size);
}

// Without magazines the next load takes what the pool and the rounds still
// loaded can fill of one magazine, so a reload never loads less than it could
// nor refuses while rounds are spare.
int Weapon::NextClip() {
  if (Authored.magazine.usesClips) return clips_.empty() ? 0 : clips_.front();
  return std::min(BulletsPerClip(), AmmoLeft() + availableAmmo_);
}

void Weapon::LoadWeapon() {
  if (Knife()) {
    SetAmmoLeft(-1);
    return;
  }
  // Both are read before the reserve changes, because NextClip depends on it.
  const int next = NextClip();
  const int left = AmmoLeft();
  if (Authored.magazine.usesClips) {
    if (!clips_.empty()) clips_.erase(clips_.begin());
    // Rounds left in the weapon go to the back as a magazine of their own: 3 loaded with {10, 10}
    // leaves {10, 3} and 10 loaded.
    if (left > 0) AddAmmunition(left);
  } else {
    // Takes only the difference from the pool: 3 loaded, 20 spare and size 10 add -7, leaving 13.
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
  loadout_ = weaponLoadout;
  // Attachments come first because their perks can change BulletsPerClip, which sizes the
  // ammunition below.
  SetupAttachments(loadout_);
  if (Knife()) {
    LoadWeapon();
    return;
  }
  // The loaded rounds enter the empty reserve and are loaded before the spare ones arrive. A
  // negative count selects the authored amount.
  AddAmmunition(loadout_.LoadedAmmo < 0 ? BulletsPerClip() : loadout_.LoadedAmmo);
  LoadWeapon();
  AddAmmunition(loadout_.MagazineAmmo < 0 ? StartingClips() * BulletsPerClip() : loadout_.MagazineAmmo);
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
    // Each round moves from pool to weapon at once, so stopping early keeps those already
    // inserted.
    SetAmmoLeft(AmmoLeft() + 1);
    AddAmmunition(-1);
    UpdateStats();
  }
  co_await WaitForSeconds(StartAndFinishReloadTime());
  EndReload(true);
}

void Weapon::BeginReload() {
  reloading_ = true;
  const float time = Authored.magazine.singleReload ? StartAndFinishReloadTime() : ReloadTime();
  const float insertTime = SingleReloadInsertTime();
  const int missing = MissingAmmo();
  TryAnimation(
      weaponAnimation_, [&](WeaponAnimationBase& driver) { driver.Reload(time, insertTime, missing); },
      "Weapon anim failed!");
  SyncState(PlayerState::Reloading);
  // Set directly instead of through ApplyPosition, which would skip SetPosition when the weapon is
  // already at the hip.
  setupTargetPosition_ = true;
  targetPosition_ = Position::Default;
  SetPosition(Position::Default);
}

void Weapon::EndReload(bool completed) {
  reload_ = {};
  // Cleared before the position and state updates below, which would otherwise still see a reload.
  reloading_ = false;
  if (completed && !Authored.magazine.singleReload) LoadWeapon();
  if (disabled_) return;
  ReturnToControllerPositionDelayed();
  SyncState(GetCurrentState());
  UpdateStats();
}

void Weapon::StopReloadTask() {
  if (reload_) StopTask(reload_);
  reload_ = {};
}

void Weapon::StopReloadEarly() {
  StopReloadTask();
  EndReload(false);
}

}  // namespace brimhold
