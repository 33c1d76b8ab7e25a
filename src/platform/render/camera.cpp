/*
 * Converts world points to the camera's axes and projects them to screen pixels.
 */
#include "platform/render/camera.h"

#include <cmath>

namespace brimhold {

Vec3 Camera::ToView(Vec3 world) const { return Quat::Inverse(rotation) * (world - position); }

std::optional<Vec2> Camera::WorldToScreen(Vec3 world, float screenWidth, float screenHeight) const {
  const Vec3 view = ToView(world);
  if (view.z < nearPlane || screenWidth <= 0 || screenHeight <= 0) return std::nullopt;
  // Half the visible height at this depth: 60 degrees and z 10 give about 5.77.
  const float halfHeight = std::tan(fieldOfView * 0.5f * 3.14159265f / 180) * view.z;
  const float halfWidth = halfHeight * screenWidth / screenHeight;
  const float ndcX = view.x / halfWidth;
  const float ndcY = view.y / halfHeight;
  // Pixels count downwards, so y is flipped: ndcY 1 lands on row 0.
  return Vec2{(ndcX + 1) * 0.5f * screenWidth, (1 - ndcY) * 0.5f * screenHeight};
}

}  // namespace brimhold
