/*
 * Sums the yaw and pitch of all inputs and adds them to two stored target rotations, then writes
 * those to the body and the camera. The transforms' own rotations are read only in Init, so it has
 * to run first, and a rotation set elsewhere is overwritten by the next LookRotation.
 */
#include "character/look_handler.h"

#include <cmath>

#include "platform/context/client_context.h"
#include "platform/engine/transform.h"
#include "platform/math/scalar.h"

namespace brimhold {

LookInversion& LookInversion::Current() { return ClientContext::Current().Get<LookInversion>(); }

void LookHandler::Init(const Transform& character, const Transform& camera) {
  CharacterTargetRot = character.localRotation;
  CameraTargetRot = camera.localRotation;
}

void LookHandler::LookRotation(Transform& character, Transform& camera, const LookInput& input) {
  const LookInversion& invert = LookInversion::Current();
  float yaw = 0, pitch = 0;
  if (input.controller) {
    yaw += input.stickX * GCXSensitivity * (invert.invertX ? 1.0f : -1.0f);
    pitch += -(input.stickY * GCYSensitivity * (invert.invertY ? -1.0f : 1.0f));
  }
  if (input.touch && input.touch->phase == TouchPhase::Moved) {
    const Vec2 moved = input.touch->deltaPosition;
    yaw += moved.x * TouchXSensitivity * input.deltaTime * (invert.invertX ? 1.0f : -1.0f);
    pitch += moved.y * TouchYSensitivity * input.deltaTime * (invert.invertY ? 1.0f : -1.0f);
  }
  yaw += input.mouseX * MouseSensitivity * (invert.invertX ? 1.0f : -1.0f);
  pitch += input.mouseY * MouseSensitivity * (invert.invertY ? 1.0f : -1.0f);
  if (input.gyroscope) {
    yaw += -(input.rotationRate.y * GyXSensitivity);
    pitch += -(input.rotationRate.x * GyYSensitivity);
  }
  // Yaw and pitch live in separate rotations, so turning while looking up or down builds up no
  // roll.
  CharacterTargetRot = CharacterTargetRot * Quat::Euler(0, yaw, 0);
  CameraTargetRot = CameraTargetRot * Quat::Euler(pitch, 0, 0);
  if (clampVerticalRotation) CameraTargetRot = ClampRotationAroundXAxis(CameraTargetRot);
  character.localRotation = CharacterTargetRot;
  camera.localRotation = CameraTargetRot;
}

Quat LookHandler::ClampRotationAroundXAxis(Quat q) {
  // A half turn has no finite half-angle tangent, and the divisions below need a nonzero w.
  if (q.w == 0) return q;
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1;
  // After the division x is the tangent of half the pitch: 0.414 gives 45 degrees.
  const float angle = 2 * Rad2Deg * std::atan(q.x);
  // Stored before the limit applies: a pitch of 95 is reported as 95 while the camera gets 90.
  lookAngle = angle;
  q.x = std::tan(0.5f * Deg2Rad * Clamp(angle, MinimumX, MaximumX));
  return Quat::Normalize(q);
}

}  // namespace brimhold
