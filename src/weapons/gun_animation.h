#pragma once

#include "weapons/weapon_animation_base.h"

namespace brimhold {

// The driver of guns and knives. Until weapon models carry animation clips it
// plays nothing; it keeps the timing the weapon relies on: after the last round
// the reload waits one shot interval and one frame.
class GunAnimation : public WeaponAnimationBase {
public:
  float FireSplitTime = 0.05f;
  bool FireSplit = true;

  float GetEmptyReloadDelay() override;
  void DrawWeapon() override {}
  void FireWeapon() override {}
  void Reload(float, float, int) override {}
  void HideWeapon() override {}
};

}  // namespace brimhold
