/*
 * Draws a body as one box per bone and adds the weapon at the body's grip. Joints come from the
 * animator's skeleton, while a fixed table says which box hangs off each. The overload that takes
 * a pose settles a temporary animator in it and then follows the same path.
 */
#include "visuals/humanoid.h"

namespace brimhold {
namespace {

constexpr Color kSkin{0.86f, 0.7f, 0.56f, 1};

// The box hanging off each bone.
struct BoneShape {
  Vec3 partCenter;
  Vec3 partSize;
};

// Indexed by the bone's number, so the rows must keep the order of Bone. Centres are relative to
// the joint in the bone's own axes: a centre of -0.14 with a height of 0.3 reaches from 0.01 above
// the joint to 0.29 below it.
constexpr std::array<BoneShape, BoneCount> kShapes{{
    {{0, 0.02f, 0}, {0.34f, 0.18f, 0.2f}},
    {{0, 0.14f, 0}, {0.32f, 0.26f, 0.19f}},
    {{0, 0.13f, 0}, {0.42f, 0.3f, 0.24f}},
    {{0, 0.13f, 0.01f}, {0.22f, 0.26f, 0.24f}},
    {{0, -0.14f, 0}, {0.11f, 0.3f, 0.11f}},
    {{0, -0.13f, 0}, {0.09f, 0.28f, 0.09f}},
    {{0, -0.14f, 0}, {0.11f, 0.3f, 0.11f}},
    {{0, -0.13f, 0}, {0.09f, 0.28f, 0.09f}},
    {{0, -0.22f, 0}, {0.15f, 0.45f, 0.16f}},
    {{0, -0.23f, 0.02f}, {0.12f, 0.46f, 0.14f}},
    {{0, -0.22f, 0}, {0.15f, 0.45f, 0.16f}},
    {{0, -0.23f, 0.02f}, {0.12f, 0.46f, 0.14f}},
}};

}  // namespace

Color TeamColor(Team team) {
  switch (team) {
    case Team::RGF:
      return {0.72f, 0.26f, 0.2f, 1};
    case Team::Marines:
      return {0.2f, 0.36f, 0.78f, 1};
    default:
      return {0.45f, 0.5f, 0.36f, 1};
  }
}

void AddHumanoidParts(const ShapeMeshes& meshes, const BodyAnimator& body, Color teamColor,
                      std::vector<ModelPart>& parts, bool weaponInHands) {
  const Skeleton& skeleton = body.Bones();
  for (int b = 0; b < BoneCount; ++b) {
    const BonePose& bone = skeleton[b];
    const Color color = b == static_cast<int>(Bone::Head) ? kSkin : teamColor;
    parts.push_back(
        {meshes.box,
         {bone.position + bone.rotation * kShapes[b].partCenter, bone.rotation, kShapes[b].partSize, color}});
  }
  // The flag can hide a weapon the body still holds, but cannot put one into empty hands.
  if (!weaponInHands || !body.HoldsWeapon()) return;
  AddWeaponParts(meshes, body.HeldKind(), body.WeaponGrip().position, body.WeaponGrip().rotation, parts);
}

void AddHumanoidParts(const ShapeMeshes& meshes, const HumanoidPose& pose, Color teamColor,
                      std::vector<ModelPart>& parts) {
  AddHumanoidParts(meshes, SettledBody(pose), teamColor, parts);
}

}  // namespace brimhold
