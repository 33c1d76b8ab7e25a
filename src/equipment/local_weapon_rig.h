#pragma once

#include "character/held_weapon.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "weapons/virtual_weapon_input.h"
#include "weapons/weapon_rig.h"

namespace brimhold {

class GunBob;
class PlayerMovement;
class PlayerWeaponHandler;

// The local player's rig as its weapons and view see it, while enabled: the movement's
// running flag, the weapon bob, the camera's field of view and recoil node, the weapon
// handler's audio source, fire point and arms animation, and the ammunition shown. The
// weapons read their buttons from the virtual input meanwhile.
class LocalWeaponRig : public Component, public IWeaponRig, public IHeldWeapon {
public:
  Handle<PlayerMovement> movement;
  Handle<GunBob> bob;
  Handle<PlayerWeaponHandler> handler;
  Handle<GameObject> cameraRecoil;
  float fieldOfView = 55;
  int ammoLeft = 0, unusedAmmo = 0;

  bool Running() override;
  float IdleBobbingAmount() override;
  float BobbingAmount() override;
  void SetBobbingAmounts(float idle, float walking) override;
  float FieldOfView() override { return fieldOfView; }
  void SetFieldOfView(float degrees) override { fieldOfView = degrees; }
  void PlayClip(std::string_view clip, float pitch) override;
  void PlayClipAtPoint(std::string_view clip, Vec3 position) override;
  void ClearClip() override;
  Vec3 FirePointPosition() override;
  Quat FirePointRotation() override;
  void SetHeadAnimationState(int state) override;
  void SetAmmo(int left, int unused) override {
    ammoLeft = left;
    unusedAmmo = unused;
  }
  Transform* CameraRecoilNode() override;
  float SwitchTime() override;

  HeldWeapon Held() override;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  Transform& FireTransform();

  VirtualWeaponInput input_;
};

}  // namespace brimhold
