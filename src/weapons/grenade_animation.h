#pragma once

#include "platform/engine/task.h"
#include "weapons/gun_animation.h"

namespace brimhold {

// The driver of launchers and grenades: the wind-up lasts the throw delay; a reload puts
// the hand down, holds it empty for reloadPauseTime and brings it up again. An empty hand
// that is not hidden after a throw is neither drawn nor hidden.
class GrenadeAnimation : public GunAnimation {
public:
  float reloadPauseTime = 0.7f;
  bool hideAfterFire = false;

  void PreFireWeapon(float delay);
  void Reload(float time, float insertTime, int missingAmmo) override;
  void DrawWeapon() override;
  void HideWeapon() override;

private:
  Task ReloadSteps(float time);
  bool ShowsHand() const;
  void StopTasks();

  TaskHandle reload_;
};

}  // namespace brimhold
