#pragma once

#include "character/held_weapon.h"
#include "character/look_handler.h"
#include "platform/engine/component.h"
#include "platform/engine/event_slot.h"
#include "platform/engine/handle.h"

namespace brimhold {

// The local player's view: every frame, unless paused, the look stick, the usable touch
// and the gyroscope turn the body (the rig's root) and tilt `lookTarget`. It publishes the
// pitch as LookAngle, which the player stream sends. Aiming slows the view by the weapon's
// sight.
class LocalPlayerLook : public Component {
public:
  static constexpr float GyroMultiplier = 0.083333336f;
  static constexpr float AimedYawScale = 0.25f;
  static constexpr float AimedPitchDivisor = 7;
  static constexpr float HipPitchScale = 0.5f;

  // The current client's look: the one enabled last, else the first in the scene.
  static LocalPlayerLook* Instance();

  float touchSensitivity = 35;
  float gameControllerSensitivity = 35;
  float gyroSensitivity = 35;
  LookHandler lookHandler;
  Handle<GameObject> lookTarget;
  bool paused = false;

  float LookAngle() const { return lookHandler.lookAngle; }
  void SetSensitivity(float x, float y);
  void UpdateSensitivity(const HeldWeapon& weapon);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void ReadSettings();
  void OnPause(bool pause);
  LookInput ReadInput() const;

  ListenerId drawListener_ = 0, aimListener_ = 0, pauseListener_ = 0;
};

}  // namespace brimhold
