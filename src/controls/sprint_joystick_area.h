#pragma once

#include "platform/engine/handle.h"
#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/ui/image.h"

namespace brimhold {

// The area ahead of the movement joystick: a finger released over it locks the joystick
// at full deflection towards it, so the player keeps sprinting hands-free. Its position is
// its object's position in screen pixels.
class SprintJoystickArea : public Component {
public:
  Handle<Image> graphic;  // its own object's Image when not set
  float maxActiveDistance = 10;
  Vec3 activeScale{1.1f, 1.1f, 1.1f};
  Vec3 inactiveScale{1, 1, 1};
  Color activeColor{0, 1, 0, 1};
  Color inactiveColor{0.5f, 0.5f, 0.5f, 1};

  // Shows the area and highlights it when the pointer, dragged from start, is over it.
  bool TryActivateSprintArea(Vec2 start, Vec2 position);
  void DisableSprintArea();
  float MaxActiveDistance() const { return maxActiveDistance; }
  Vec2 ScreenPosition() const;

protected:
  void Awake() override;
  void Start() override;
};

}  // namespace brimhold
