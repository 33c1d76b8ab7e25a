#pragma once

#include <optional>
#include <string_view>

#include "platform/input/touch_input.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

class Transform;

// What turns the view in one frame: the controller's look stick (when a controller is in
// use), the usable look touch, the gyroscope (when it is on), and the desktop mouse.
struct LookInput {
  bool controller = false;
  float stickX = 0, stickY = 0;
  float mouseX = 0, mouseY = 0;  // this frame's mouse movement, up positive
  std::optional<Touch> touch;
  float deltaTime = 0;
  bool gyroscope = false;
  Vec3 rotationRate;  // radians per second about the device axes
};

// The direction flags of the view, one pair per client; settings may change them.
struct LookInversion {
  bool invertX = true;
  bool invertY = false;

  static LookInversion& Current();
};

// Turns the body left and right and tilts the camera up and down. The three sources add
// up in one frame; the pitch is clamped, and the angle before clamping is kept as the
// look angle (positive looking down).
class LookHandler {
public:
  static constexpr std::string_view MouseAxisX = "Mouse X";
  static constexpr std::string_view MouseAxisY = "Mouse Y";

  float TouchXSensitivity = 2, TouchYSensitivity = 2;
  float GCXSensitivity = 0, GCYSensitivity = 0;
  float GyXSensitivity = 0, GyYSensitivity = 0;
  float MouseSensitivity = 2;  // degrees per unit of "Mouse X" and "Mouse Y"
  bool clampVerticalRotation = true;
  float MinimumX = -90, MaximumX = 90;
  Quat CharacterTargetRot = Quat::Identity();
  Quat CameraTargetRot = Quat::Identity();
  float lookAngle = 0;

  void Init(const Transform& character, const Transform& camera);
  void LookRotation(Transform& character, Transform& camera, const LookInput& input);

private:
  Quat ClampRotationAroundXAxis(Quat q);
};

}  // namespace brimhold
