/*
 * Builds the local player's arms and weapon in view space and carries them into the world through
 * the camera's position and rotation. The weapon, both hands and the muzzle point derive from the
 * same grip, so they move together when the pose shifts or turns. Each arm is solved as a two-bone
 * chain and drawn as two boxes.
 */
#include "visuals/first_person_view.h"

#include "animation/two_bone_ik.h"

namespace brimhold {
namespace {

// With no offset or bob the right hand is about 0.66 from its shoulder, within the 0.72 that both
// arm bones span together.
constexpr Vec3 kHipGrip{0.2f, -0.22f, 0.55f};
constexpr float kUpperArm = 0.37f;
constexpr float kForeArm = 0.35f;
constexpr float kArmWidth = 0.07f;

Vec3 GripInView(const FirstPersonPose& pose) { return kHipGrip + pose.offset + Vec3{0, pose.bob, 0}; }

// Where the left hand holds the weapon, from the grip along the barrel.
float OtherHandAlong(WeaponModelKind kind) {
  switch (kind) {
    case WeaponModelKind::Pistol:
      return 0.02f;
    case WeaponModelKind::Knife:
      return -1;  // one hand only
    default:
      return 0.2f;
  }
}

void AddLimb(const ShapeMeshes& meshes, const Camera& camera, Vec3 from, Vec3 to, Color sleeve,
             std::vector<ModelPart>& parts) {
  const Vec3 span = to - from;
  // A limb of almost no length has no direction to normalize and is left out.
  if (span.SqrMagnitude() < 1e-8f) return;
  // Applied right to left: up turns onto the limb within the view, then the camera's rotation
  // takes that into the world.
  const Quat along = camera.rotation * Quat::FromToRotation(Vec3::Up(), span.Normalized());
  parts.push_back({meshes.box,
                   {camera.position + camera.rotation * ((from + to) * 0.5f),
                    along,
                    {kArmWidth, span.Magnitude(), kArmWidth},
                    sleeve}});
}

// An arm from a shoulder below the screen's edge to the hand, the elbow down and outwards.
void AddArm(const ShapeMeshes& meshes, const Camera& camera, Vec3 hand, float side, Color sleeve,
            std::vector<ModelPart>& parts) {
  // Side is 1 for the right arm and -1 for the left, which mirrors both the shoulder and the
  // elbow's outward pull.
  const Vec3 shoulder{side * 0.22f, -0.5f, -0.05f};
  const TwoBoneSolution arm =
      SolveTwoBoneIk(shoulder, kUpperArm, kForeArm, hand, shoulder + Vec3{side * 0.6f, -0.6f, 0});
  AddLimb(meshes, camera, shoulder, arm.mid, sleeve, parts);
  AddLimb(meshes, camera, arm.mid, arm.end, sleeve, parts);
}

}  // namespace

Vec3 FirstPersonMuzzle(const Camera& camera, const FirstPersonPose& pose) {
  return camera.position + camera.rotation * (GripInView(pose) + pose.turn * MuzzleOffset(pose.weapon));
}

void AddFirstPersonParts(const ShapeMeshes& meshes, const Camera& camera, const FirstPersonPose& pose, Color sleeve,
                         std::vector<ModelPart>& parts) {
  const Vec3 grip = GripInView(pose);
  AddWeaponParts(meshes, pose.weapon, camera.position + camera.rotation * grip, camera.rotation * pose.turn, parts);
  AddArm(meshes, camera, grip, 1, sleeve, parts);
  const float along = OtherHandAlong(pose.weapon);
  // The distance runs along the turned barrel, so the left hand stays on the weapon as it swings.
  // A negative distance means there is no left arm to draw.
  if (along >= 0) AddArm(meshes, camera, grip + pose.turn * Vec3{0, 0, along}, -1, sleeve, parts);
}

}  // namespace brimhold
