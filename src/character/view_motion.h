#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event_slot.h"
#include "platform/engine/handle.h"
#include "platform/math/vec3.h"

namespace brimhold {

class PlayerMovement;

// A figure-eight sway of the weapon holder while walking on the ground; smaller while
// aimed, frozen in the air.
class LookSway : public Component {
public:
  static constexpr float DefaultFOV = 55;

  static LookSway* Instance();

  float HorizontalAmplitude = 0.05f;
  float VerticalAmplitude = 0.12f;
  float AimedHorizontalAmplitude = 0.03f;
  float AimedVerticalAmplitude = 0.09f;
  float WalkSpeed = 6;
  float WalkSpeedMagnitudeMultiplier = 0.025f;
  float BaseSpeed = 1.25f;

  Vec3 Movement() const { return movement; }

protected:
  void Awake() override;
  void Update() override;

private:
  Vec3 movement;
  float progress = 0;
};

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

// Rolls the view while strafing and dips it after a landing.
class DelaySmooth : public Component {
public:
  float tiltAngle = 10;
  float m_time = 0.2f;
  float m_ReturnSpeed = 5;
  float SliderAmount = 12;
  float DownAmount = 13;
  std::vector<Handle<GameObject>> rotateItems;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  Task Dip();

  ListenerId fallListener_ = 0, impactListener_ = 0;
};

// A smooth noise wobble of an object's position about where it was when enabled.
class PositionNoise : public Component {
public:
  bool local = true;
  Vec3 power;
  float speed = 1;
  int seed = 0;  // 0: pick one

  float master() const { return master_; }
  void SetMaster(float value) { master_ = value; }
  Vec3 PositionResult() const { return m_positionResult; }

protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

private:
  float master_ = 1;
  Vec3 m_initPosition;
  Vec3 m_positionResult;
};

// The local movement controller the view motion follows, or null.
PlayerMovement* ViewMovement();

}  // namespace brimhold
