#include "visuals/first_person_view.h"

namespace brimhold {
namespace {

constexpr Vec3 kHipGrip{0.2f, -0.22f, 0.55f};
constexpr Vec3 kAimGrip{0, -0.12f, 0.45f};

Vec3 GripInView(const FirstPersonPose& pose) { return (pose.aiming ? kAimGrip : kHipGrip) + Vec3{0, pose.bob, 0}; }

}  // namespace

Vec3 FirstPersonMuzzle(const Camera& camera, const FirstPersonPose& pose) {
  return camera.position + camera.rotation * (GripInView(pose) + MuzzleOffset(pose.weapon));
}

void AddFirstPersonParts(const ShapeMeshes& meshes, const Camera& camera, const FirstPersonPose& pose, Color sleeve,
                         std::vector<ModelPart>& parts) {
  const Vec3 grip = camera.position + camera.rotation * GripInView(pose);
  AddWeaponParts(meshes, pose.weapon, grip, camera.rotation, parts);
  // Forearms reach from below the screen's edge to the grip and to the front of the weapon.
  const Vec3 rightElbow = GripInView(pose) + Vec3{0.06f, -0.14f, -0.22f};
  const Vec3 leftHand = GripInView(pose) + Vec3{0, 0, pose.weapon == WeaponModelKind::Pistol ? 0.02f : 0.2f};
  const Vec3 leftElbow = leftHand + Vec3{-0.2f, -0.16f, -0.2f};
  for (const auto& [from, to] : {std::pair{rightElbow, GripInView(pose)}, std::pair{leftElbow, leftHand}}) {
    const Vec3 span = to - from;
    const Quat along = camera.rotation * Quat::FromToRotation(Vec3::Up(), span.Normalized());
    parts.push_back(
        {meshes.box,
         {camera.position + camera.rotation * ((from + to) * 0.5f), along, {0.07f, span.Magnitude(), 0.07f}, sleeve}});
  }
}

}  // namespace brimhold
