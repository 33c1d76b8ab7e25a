#pragma once

#include "platform/engine/component.h"
#include "platform/math/vec3.h"

namespace brimhold {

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

  Vec3 Movement() const { return movement_; }

protected:
  void Awake() override;
  void Update() override;

private:
  Vec3 movement_;
  float progress_ = 0;
};

}  // namespace brimhold
