#pragma once

#include <string_view>

#include "animation/animator.h"
#include "platform/engine/component.h"
#include "platform/log/guarded_call.h"

namespace brimhold {

class Weapon;

// The animation driver of a first-person weapon model, on the weapon object or
// a child. The weapon calls it when it is drawn, fires a shot that plays the
// animation, begins a reload and is put away; after the last round it asks how
// long to wait before reloading. Its controller plays the action clips on layer
// 0 and lays the stance (at the hip, aimed, running) over them on layer 1.
class WeaponAnimationBase : public Component {
public:
  enum class AnimationType : int {
    Draw = 0,
    Fire = 1,
    Reload = 2,
    Hide = 3,
    PreFire = 4,
    StartReload = 5,
    InsertReload = 6,
    FinishReload = 7
  };
  // The state played, the clip that times it and the speed parameter of each type.
  struct AnimationNames {
    std::string_view state, clip, speed;
  };
  static constexpr AnimationNames NamesOf(AnimationType type) {
    switch (type) {
      case AnimationType::Draw:
        return {"Draw", "Draw", "SwitchSpeed"};
      case AnimationType::Fire:
        return {"Fire", "Fire", "FireSpeed"};
      case AnimationType::Reload:
        return {"Reload", "Reload", "ReloadSpeed"};
      case AnimationType::Hide:
        return {"Hide", "Draw", "SwitchSpeed"};
      case AnimationType::PreFire:
        return {"PreFire", "PreFire", "PreFireSpeed"};
      case AnimationType::StartReload:
        return {"StartReload", "StartReload", "StartReloadSpeed"};
      case AnimationType::InsertReload:
        return {"InsertReload", "InsertReload", "InsertReloadSpeed"};
      case AnimationType::FinishReload:
        return {"FinishReload", "FinishReload", "FinishReloadSpeed"};
    }
    return {};
  }

  // Set by the weapon when it is created.
  bool SingleReload = false;
  float FireSpeed = 1.0f;

  // The controller over the current client's first-person clips.
  WeaponAnimationBase();

  virtual float GetEmptyReloadDelay() = 0;
  virtual void DrawWeapon() = 0;
  virtual void FireWeapon() = 0;
  virtual void Reload(float time, float insertTime, int missingAmmo) = 0;
  virtual void HideWeapon() = 0;

  // The weapon this driver animates: the one above it in the hierarchy, or
  // null.
  Weapon* CurrentWeapon() const;
  bool Firing() const;
  // Half the weapon switch time of the local player's rig.
  float DrawTime() const;
  // The equipped weapon's whole reload; 0 without a weapon.
  float ReloadTime() const;

  // Plays the type's state on layer 0 from a normalised time.
  void PlayAnimation(AnimationType type, float normalizedTime = 0);
  // The length of the clip that times the type: 1 when the controller has none.
  float GetTime(AnimationType type) const;
  void SetSpeed(AnimationType type, float value);
  // Sets the type's speed so that it lasts `seconds`, and plays it; a zero duration shows
  // its end at once.
  void PlayFor(AnimationType type, float seconds);

  const Animator& Controller() const { return controller_; }
  // Where the model is moved and turned from its place at the hip, as the clips play now.
  Pose ViewPose() const { return controller_.Evaluate(); }

protected:
  void Update() override;

private:
  Animator controller_;
};

// Runs one call into an animation driver. A driver that fails must not stop the
// weapon's own step: the failure is logged as the warning and the step goes on.
// Nothing happens without a driver.
template <class Call> void TryAnimation(WeaponAnimationBase* driver, Call&& call, const char* warning) {
  if (driver) GuardedCall([&] { call(*driver); }, [&](const std::string&) { LogWarning(warning); });
}

}  // namespace brimhold
