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
  float RunBobbingAmount = 0.1f;
  float smooth = 1;
  float RunSmooth = 5;

  Vec3 CurrentPosition() const { return currentPosition_; }

protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

private:
  Vec3 midpoint_;
  float timer_ = 0;
  float bobbingSpeed_ = 0;
  float bobbingAmount_ = 0;
  float dsmooth_ = 1;
  float tempWalkSpeed_ = 0, tempRunSpeed_ = 0, tempIdleSpeed_ = 0;
  float currentSpeed_ = 0;
  Vec3 currentPosition_;
};

}  // namespace brimhold
