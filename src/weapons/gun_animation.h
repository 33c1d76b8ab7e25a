#pragma once

#include "weapons/weapon_animation_base.h"

namespace brimhold {

// The driver of guns and knives: the draw and hide last half the switch time, the reload
// the weapon's reload time, and a burst holds the kick pose from FireSplitTime into the
// fire clip until the firing ends. After the last round the reload waits one shot
// interval and one frame.
class GunAnimation : public WeaponAnimationBase {
public:
  float FireSplitTime = 0.05f;
  bool FireSplit = true;

  float GetEmptyReloadDelay() override;
  void DrawWeapon() override;
  void FireWeapon() override;
  void Reload(float time, float insertTime, int missingAmmo) override;
  void HideWeapon() override;
  bool Splitted() const { return splitted_; }

protected:
  void Update() override;

private:
  bool splitted_ = false;
};

}  // namespace brimhold
