#pragma once

#include "platform/engine/component.h"
#include "platform/math/vec3.h"

namespace brimhold {

// Turns its object at 45 degrees per second about the chosen local axes, around a pivot
// given in the object's rotated frame. Runs in the physics step.
class RotateAround : public Component {
public:
  static constexpr float DegreesPerSecond = 45.0f;

  Vec3 Pivot = {0, 0, 0};
  bool DebugInfo = true;  // asks a debug overlay to mark the pivot; none draws it yet
  bool RotateX = false;
  bool RotateY = true;
  bool RotateZ = false;

protected:
  void FixedUpdate() override;
};

}  // namespace brimhold
