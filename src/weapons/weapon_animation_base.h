#pragma once

#include "platform/engine/component.h"
#include "platform/log/guarded_call.h"

namespace brimhold {

class Weapon;

// The animation driver of a first-person weapon model, on the weapon object or
// a child. The weapon calls it when it is drawn, fires a shot that plays the
// animation, begins a reload and is put away; after the last round it asks how
// long to wait before reloading.
class WeaponAnimationBase : public Component {
public:
  // Set by the weapon when it is created.
  bool SingleReload = false;
  float FireSpeed = 1.0f;

  virtual float GetEmptyReloadDelay() = 0;
  virtual void DrawWeapon() = 0;
  virtual void FireWeapon() = 0;
  virtual void Reload(float time, float insertTime, int missingAmmo) = 0;
  virtual void HideWeapon() = 0;

  // The weapon this driver animates: the one above it in the hierarchy, or
  // null.
  Weapon* CurrentWeapon() const;
  bool Firing() const;
};

// Runs one call into an animation driver. A driver that fails must not stop the
// weapon's own step: the failure is logged as the warning and the step goes on.
// Nothing happens without a driver.
template <class Call> void TryAnimation(WeaponAnimationBase* driver, Call&& call, const char* warning) {
  if (driver) GuardedCall([&] { call(*driver); }, [&](const std::string&) { LogWarning(warning); });
}

}  // namespace brimhold
