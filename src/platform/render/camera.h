#pragma once

#include <optional>

#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace brimhold {

// A perspective camera: x right, y up, looking along its forward (+z turned by rotation).
// The field of view is vertical, in degrees; aspect is width over height.
struct Camera {
  Vec3 position;
  Quat rotation = Quat::Identity();
  float fieldOfView = 60;
  float nearPlane = 0.05f;
  float farPlane = 300;

  // The point in the camera's own axes (z: distance in front).
  Vec3 ToView(Vec3 world) const;
  // Where a point lands on a screen of that size, in pixels from the top left; none when it
  // is behind the near plane. Points off the sides still get their (outside) pixel.
  std::optional<Vec2> WorldToScreen(Vec3 world, float screenWidth, float screenHeight) const;
};

}  // namespace brimhold
