#pragma once

#include "platform/engine/component.h"
#include "platform/math/vec3.h"

namespace brimhold {

// The positional bob of the weapon by speed: walking, sprinting or standing, eased toward
// a target that only moves on the ground.
class GunBob : public Component {
public:
  static GunBob* Instance();

  float walkBobbingSpeed = 0.18f;
  float walkBobbingAmount = 0.04f;
  float runBobbingSpeed = 0.35f;
  float idleBobbingSpeed = 0.1f;
  float idleBobbingAmount = 0.1f;  // lowered by the weapon while aimed
  float bobbingAmount = 0.1f;      // written by the weapon in the same way
  float RunbobbingAmount = 0.1f;
  float smooth = 1;
  float RunSmooth = 5;

  Vec3 CurrentPosition() const { return currentPosition; }

protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

private:
  Vec3 midpoint;
  float timer = 0;
  float bobbingSpeed = 0;
  float BobbingAmount = 0;
  float Dsmooth = 1;
  float tempWalkSpeed = 0, tempRunSpeed = 0, tempIdleSpeed = 0;
  float currentSpeed = 0;
  Vec3 currentPosition;
};

}  // namespace brimhold
