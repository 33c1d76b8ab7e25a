/*
 * Plays a round-by-round reload as one timed task, of which reload_ tracks at most one at a time.
 * Starting a new reload, firing or hiding stops the running one first.
 */
#include "weapons/single_reload_animation.h"

namespace brimhold {

void SingleReloadAnimation::Reload(float time, float insertTime, int missingAmmo) {
  StopReloadCoroutine();
  reload_ = StartTask(ReloadSteps(time, insertTime, missingAmmo));
}

void SingleReloadAnimation::StopReloadCoroutine() {
  if (reload_) StopTask(reload_);
  reload_ = {};
}

Task SingleReloadAnimation::ReloadSteps(float time, float insertTime, int missingAmmo) {
  PlayFor(AnimationType::StartReload, time);
  co_await WaitForSeconds(time);
  // With 0.5 s steps, 0.4 s inserts and 3 missing rounds, the finish starts after 1.7 s; with none
  // missing it follows the start directly.
  for (int i = 0; i < missingAmmo; ++i) {
    PlayFor(AnimationType::InsertReload, insertTime);
    co_await WaitForSeconds(insertTime);
  }
  PlayFor(AnimationType::FinishReload, time);
  reload_ = {};
}

void SingleReloadAnimation::FireWeapon() {
  StopReloadCoroutine();
  GunAnimation::FireWeapon();
}

void SingleReloadAnimation::HideWeapon() {
  StopReloadCoroutine();
  GunAnimation::HideWeapon();
}

}  // namespace brimhold
