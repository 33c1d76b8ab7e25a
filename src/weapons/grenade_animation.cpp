/*
 * Times the hand animations of launchers and grenades. A reload runs as a task that waits and then
 * draws the hand; a new reload or HideWeapon stops it, so a pending draw cannot bring the hand
 * back.
 */
#include "weapons/grenade_animation.h"

#include <algorithm>

#include "weapons/weapon.h"

namespace brimhold {

void GrenadeAnimation::PreFireWeapon(float delay) { PlayFor(AnimationType::PreFire, delay); }

void GrenadeAnimation::StopTasks() {
  if (reload_) StopTask(reload_);
  reload_ = {};
}

void GrenadeAnimation::Reload(float time, float, int) {
  StopTasks();
  reload_ = StartTask(ReloadSteps(time));
}

// Down in half of the time left after the pause, empty for the pause, up in the other half.
Task GrenadeAnimation::ReloadSteps(float time) {
  // A time of 2.7 with a pause of 0.7 leaves 2 seconds of movement: the wait is 1.7 seconds and
  // the draw gets the last one.
  const float moving = std::max(time - reloadPauseTime, 0.0f);
  SetSpeed(AnimationType::Draw, moving > 0 ? 2 * GetTime(AnimationType::Draw) / moving : 0);
  if (hideAfterFire) PlayAnimation(AnimationType::Hide, moving > 0 ? 0 : 1);
  co_await WaitForSeconds(moving * 0.5f + reloadPauseTime);
  PlayAnimation(AnimationType::Draw, moving > 0 ? 0 : 1);
  // The task ends here by itself, so StopTasks must find nothing to stop.
  reload_ = {};
}

bool GrenadeAnimation::ShowsHand() const {
  Weapon* weapon = CurrentWeapon();
  return hideAfterFire || (weapon && weapon->AmmoLeft() > 0);
}

void GrenadeAnimation::DrawWeapon() {
  if (ShowsHand()) GunAnimation::DrawWeapon();
}

void GrenadeAnimation::HideWeapon() {
  StopTasks();
  if (ShowsHand()) GunAnimation::HideWeapon();
}

}  // namespace brimhold
