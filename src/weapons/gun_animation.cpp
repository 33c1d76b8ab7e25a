/*
 * Plays a gun's clips and freezes the fire clip during a burst. FireWeapon starts the clip, Update
 * sets its speed to 0 once it passes FireSplitTime, and the end of firing restores the speed.
 */
#include "weapons/gun_animation.h"

#include "platform/engine/clock.h"
#include "weapons/weapon.h"

namespace brimhold {

// An interval of 0.1 seconds and a frame of 0.02 give 0.12; without a weapon only the frame
// remains.
float GunAnimation::GetEmptyReloadDelay() {
  const Weapon* weapon = CurrentWeapon();
  const float frame = Time::Current().deltaTime();
  return weapon ? weapon->FireRate() + frame : frame;
}

void GunAnimation::DrawWeapon() { PlayFor(AnimationType::Draw, DrawTime()); }

void GunAnimation::HideWeapon() { PlayFor(AnimationType::Hide, DrawTime()); }

void GunAnimation::FireWeapon() {
  // While the clip is held, further shots must not restart it, or the kick pose would be lost.
  if (splitted_) return;
  SetSpeed(AnimationType::Fire, FireSpeed);
  PlayAnimation(AnimationType::Fire);
}

void GunAnimation::Reload(float, float, int) { PlayFor(AnimationType::Reload, ReloadTime()); }

void GunAnimation::Update() {
  if (FireSplit) {
    const AnimationLayer& actions = Controller().layers[0];
    if (!Firing()) {
      SetSpeed(AnimationType::Fire, FireSpeed);
      splitted_ = false;
    } else if (actions.CurrentState() == NamesOf(AnimationType::Fire).state &&
               actions.NormalizedTime() >= FireSplitTime) {
      SetSpeed(AnimationType::Fire, 0);
      splitted_ = true;
    }
  }
  WeaponAnimationBase::Update();
}

}  // namespace brimhold
