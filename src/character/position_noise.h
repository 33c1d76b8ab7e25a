#pragma once

#include "platform/engine/component.h"
#include "platform/math/vec3.h"

namespace brimhold {

// A smooth noise wobble of an object's position about where it was when enabled.
class PositionNoise : public Component {
public:
  bool local = true;
  Vec3 power;
  float speed = 1;
  int seed = 0;  // 0: pick one

  float master() const { return master_; }
  void SetMaster(float value) { master_ = value; }
  Vec3 PositionResult() const { return positionResult_; }

protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

private:
  float master_ = 1;
  Vec3 initPosition_;
  Vec3 positionResult_;
};

}  // namespace brimhold
