#pragma once

#include <string>
#include <string_view>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

class Transform;

// What a first-person weapon reaches on the local player's rig: the movement
// controller's running flag, the weapon bob amounts, the main camera's field of
// view, the weapon handler's shared audio source, fire point and arms
// animation, and the statistics component that shows the ammunition. The rig's
// components answer it once they exist.
class IWeaponRig {
public:
  virtual ~IWeaponRig() = default;

  virtual bool Running() = 0;

  virtual float IdleBobbingAmount() = 0;
  virtual float BobbingAmount() = 0;
  virtual void SetBobbingAmounts(float idle, float walking) = 0;

  virtual float FieldOfView() = 0;
  virtual void SetFieldOfView(float degrees) = 0;

  // The shared audio source: a clip with a pitch, a one-shot at a point, or no
  // clip.
  virtual void PlayClip(std::string_view clip, float pitch) = 0;
  virtual void PlayClipAtPoint(std::string_view clip, Vec3 position) = 0;
  virtual void ClearClip() = 0;

  // Where shots are reported to start from.
  virtual Vec3 FirePointPosition() = 0;
  virtual Quat FirePointRotation() = 0;

  virtual void SetHeadAnimationState(int state) = 0;
  virtual void SetAmmo(int ammoLeft, int unusedAmmo) = 0;
  // Seconds the weapon handler takes to change weapons.
  virtual float SwitchTime() { return 1; }

  // The node above the main camera that the recoil of guns bumps and shifts; null when
  // there is no camera.
  virtual Transform* CameraRecoilNode() { return nullptr; }

  // The rig of the current client context; a StandaloneWeaponRig until one is
  // installed.
  static IWeaponRig& Current();
  // Not owned; null goes back to the context's standalone rig.
  static void InstallCurrent(IWeaponRig* rig);
};

// A rig that only remembers what it was told: a weapon held with no body around
// it (tests, benchmarks, the menus).
class StandaloneWeaponRig : public IWeaponRig {
public:
  bool running = false;
  float switchTime = 1;
  float idleBobbingAmount = 0.1f;
  float bobbingAmount = 0.1f;
  float fieldOfView = 55.0f;
  std::string clip;
  float clipPitch = 1.0f;
  std::string lastClipAtPoint;
  int clipsPlayed = 0;
  int clipsAtPoint = 0;
  Vec3 firePointPosition;
  Quat firePointRotation = Quat::Identity();
  int headAnimationState = 0;
  int ammoLeft = 0;
  int unusedAmmo = 0;

  bool Running() override { return running; }
  float SwitchTime() override { return switchTime; }
  float IdleBobbingAmount() override { return idleBobbingAmount; }
  float BobbingAmount() override { return bobbingAmount; }
  void SetBobbingAmounts(float idle, float walking) override {
    idleBobbingAmount = idle;
    bobbingAmount = walking;
  }
  float FieldOfView() override { return fieldOfView; }
  void SetFieldOfView(float degrees) override { fieldOfView = degrees; }
  void PlayClip(std::string_view played, float pitch) override {
    clip = played;
    clipPitch = pitch;
    ++clipsPlayed;
  }
  void PlayClipAtPoint(std::string_view played, Vec3) override {
    lastClipAtPoint = played;
    ++clipsAtPoint;
  }
  void ClearClip() override { clip.clear(); }
  Vec3 FirePointPosition() override { return firePointPosition; }
  Quat FirePointRotation() override { return firePointRotation; }
  void SetHeadAnimationState(int state) override { headAnimationState = state; }
  void SetAmmo(int left, int unused) override {
    ammoLeft = left;
    unusedAmmo = unused;
  }
};

}  // namespace brimhold
