#include "visuals/humanoid.h"

#include <algorithm>
#include <cmath>

namespace brimhold {
namespace {

constexpr float kStandingPelvis = 0.95f;
constexpr float kCrouchedPelvis = 0.6f;
constexpr Color kSkin{0.86f, 0.7f, 0.56f, 1};

// A bone: its parent, its joint relative to the parent's, and the box hanging off it.
struct BoneShape {
  Bone parent;
  Vec3 offset;
  Vec3 partCenter;
  Vec3 partSize;
};

constexpr std::array<BoneShape, BoneCount> kBones{{
    {Bone::Pelvis, {0, 0, 0}, {0, 0.02f, 0}, {0.34f, 0.18f, 0.2f}},
    {Bone::Pelvis, {0, 0.1f, 0}, {0, 0.14f, 0}, {0.32f, 0.26f, 0.19f}},
    {Bone::Spine, {0, 0.28f, 0}, {0, 0.13f, 0}, {0.42f, 0.3f, 0.24f}},
    {Bone::Chest, {0, 0.3f, 0}, {0, 0.13f, 0.01f}, {0.22f, 0.26f, 0.24f}},
    {Bone::Chest, {-0.26f, 0.24f, 0}, {0, -0.14f, 0}, {0.11f, 0.3f, 0.11f}},
    {Bone::UpperArmLeft, {0, -0.28f, 0}, {0, -0.13f, 0}, {0.09f, 0.28f, 0.09f}},
    {Bone::Chest, {0.26f, 0.24f, 0}, {0, -0.14f, 0}, {0.11f, 0.3f, 0.11f}},
    {Bone::UpperArmRight, {0, -0.28f, 0}, {0, -0.13f, 0}, {0.09f, 0.28f, 0.09f}},
    {Bone::Pelvis, {-0.1f, -0.04f, 0}, {0, -0.22f, 0}, {0.15f, 0.45f, 0.16f}},
    {Bone::ThighLeft, {0, -0.44f, 0}, {0, -0.23f, 0.02f}, {0.12f, 0.46f, 0.14f}},
    {Bone::Pelvis, {0.1f, -0.04f, 0}, {0, -0.22f, 0}, {0.15f, 0.45f, 0.16f}},
    {Bone::ThighRight, {0, -0.44f, 0}, {0, -0.23f, 0.02f}, {0.12f, 0.46f, 0.14f}},
}};

Quat Pitch(float degrees) { return Quat::Euler(degrees, 0, 0); }

// Each bone's turn against its parent.
std::array<Quat, BoneCount> LocalTurns(const HumanoidPose& pose) {
  std::array<Quat, BoneCount> turn;
  turn.fill(Quat::Identity());
  turn[static_cast<int>(Bone::Pelvis)] = Quat::Euler(0, pose.yawDegrees, 0);
  const float aim = std::clamp(pose.aimDegrees, -80.0f, 80.0f);
  turn[static_cast<int>(Bone::Spine)] = Pitch(aim * 0.5f + (pose.crouched ? 15 : 0));
  turn[static_cast<int>(Bone::Chest)] = Pitch(aim * 0.5f - (pose.crouched ? 15 : 0));
  // Both hands on the weapon: arms raised forward, forearms bent in towards it.
  const bool twoHands = pose.holdsWeapon && pose.weapon != WeaponModelKind::Knife;
  turn[static_cast<int>(Bone::UpperArmRight)] = pose.holdsWeapon ? Quat::Euler(-70, 0, -10) : Pitch(0);
  turn[static_cast<int>(Bone::ForeArmRight)] = pose.holdsWeapon ? Quat::Euler(-20, 0, 20) : Pitch(-10);
  turn[static_cast<int>(Bone::UpperArmLeft)] = twoHands ? Quat::Euler(-75, 0, 25) : Pitch(0);
  turn[static_cast<int>(Bone::ForeArmLeft)] = twoHands ? Quat::Euler(-15, 0, -30) : Pitch(-10);
  if (pose.crouched) {
    turn[static_cast<int>(Bone::ThighLeft)] = Pitch(-80);
    turn[static_cast<int>(Bone::ShinLeft)] = Pitch(110);
    turn[static_cast<int>(Bone::ThighRight)] = Pitch(-30);
    turn[static_cast<int>(Bone::ShinRight)] = Pitch(100);
    return turn;
  }
  const float swing = std::clamp(pose.speed / 4, 0.0f, 1.0f) * 35 * std::sin(pose.time * 9);
  turn[static_cast<int>(Bone::ThighLeft)] = Pitch(-swing);
  turn[static_cast<int>(Bone::ThighRight)] = Pitch(swing);
  turn[static_cast<int>(Bone::ShinLeft)] = Pitch(std::max(0.0f, swing) * 1.2f);
  turn[static_cast<int>(Bone::ShinRight)] = Pitch(std::max(0.0f, -swing) * 1.2f);
  return turn;
}

// How the weapon sits against the chest in each weapon state.
Quat WeaponTilt(PlayerState state) {
  switch (state) {
    case PlayerState::Running:
      return Quat::Euler(35, -20, 0);
    case PlayerState::Reloading:
      return Quat::Euler(20, 0, 40);
    default:
      return Quat::Identity();
  }
}

}  // namespace

Skeleton PoseSkeleton(const HumanoidPose& pose) {
  const std::array<Quat, BoneCount> turns = LocalTurns(pose);
  Skeleton skeleton;
  skeleton[0] = {pose.feet + Vec3{0, pose.crouched ? kCrouchedPelvis : kStandingPelvis, 0}, turns[0]};
  for (int b = 1; b < BoneCount; ++b) {
    const BonePose& parent = skeleton[static_cast<int>(kBones[b].parent)];
    skeleton[b] = {parent.position + parent.rotation * kBones[b].offset, parent.rotation * turns[b]};
  }
  return skeleton;
}

// The weapon sits in the right hand, pointing where the chest faces.
BonePose WeaponGrip(const HumanoidPose& pose, const Skeleton& skeleton) {
  const BonePose& hand = skeleton[static_cast<int>(Bone::ForeArmRight)];
  const BonePose& chest = skeleton[static_cast<int>(Bone::Chest)];
  return {hand.position + hand.rotation * Vec3{0, -0.26f, 0}, chest.rotation * WeaponTilt(pose.weaponState)};
}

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

void AddHumanoidParts(const ShapeMeshes& meshes, const HumanoidPose& pose, Color teamColor,
                      std::vector<ModelPart>& parts) {
  const Skeleton skeleton = PoseSkeleton(pose);
  for (int b = 0; b < BoneCount; ++b) {
    const BonePose& bone = skeleton[b];
    const Color color = b == static_cast<int>(Bone::Head) ? kSkin : teamColor;
    parts.push_back(
        {meshes.box, {bone.position + bone.rotation * kBones[b].partCenter, bone.rotation, kBones[b].partSize, color}});
  }
  if (!pose.holdsWeapon) return;
  const BonePose grip = WeaponGrip(pose, skeleton);
  AddWeaponParts(meshes, pose.weapon, grip.position, grip.rotation, parts);
}

}  // namespace brimhold
