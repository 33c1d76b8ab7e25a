#pragma once

#include "platform/engine/task.h"
#include "weapons/gun_animation.h"

namespace brimhold {

// The driver of weapons that load one round at a time: the start, one insert per missing
// round and the finish, each as long as the weapon's own reload step. Firing or putting the
// weapon away ends the sequence.
class SingleReloadAnimation : public GunAnimation {
public:
  void Reload(float time, float insertTime, int missingAmmo) override;
  void FireWeapon() override;
  void HideWeapon() override;
  virtual void StopReloadCoroutine();

private:
  Task ReloadSteps(float time, float insertTime, int missingAmmo);

  TaskHandle reload_;
};

}  // namespace brimhold
