#pragma once

#include <array>
#include <vector>

#include "match/team.h"
#include "visuals/shape_meshes.h"
#include "visuals/weapon_model.h"
#include "weapons/player_state.h"

namespace brimhold {

// What a player's body shows, as the player stream carries it.
struct HumanoidPose {
  Vec3 feet;             // on the ground under the player
  float yawDegrees = 0;  // the way the body faces
  float aimDegrees = 0;  // look angle, positive down
  bool crouched = false;
  float speed = 0;  // metres per second over the ground
  float time = 0;   // seconds, to swing the legs while moving
  WeaponModelKind weapon = WeaponModelKind::Rifle;
  bool holdsWeapon = true;
  PlayerState weaponState = PlayerState::Idle;  // running lowers the weapon, reloading tilts it
};

enum class Bone : int {
  Pelvis,
  Spine,
  Chest,
  Head,
  UpperArmLeft,
  ForeArmLeft,
  UpperArmRight,
  ForeArmRight,
  ThighLeft,
  ShinLeft,
  ThighRight,
  ShinRight,
};
inline constexpr int BoneCount = 12;

struct BonePose {
  Vec3 position;  // the joint, in the world
  Quat rotation = Quat::Identity();
};

using Skeleton = std::array<BonePose, BoneCount>;

// Every bone placed from the pose, parents first: pelvis, spine, chest, head, arms, legs.
Skeleton PoseSkeleton(const HumanoidPose& pose);

// Where the weapon is held in the skeleton's right hand: the grip, and the way the barrel points.
BonePose WeaponGrip(const HumanoidPose& pose, const Skeleton& skeleton);

Color TeamColor(Team team);

// The body's parts (one shape per bone) and the weapon in its hands.
void AddHumanoidParts(const ShapeMeshes& meshes, const HumanoidPose& pose, Color teamColor,
                      std::vector<ModelPart>& parts);

}  // namespace brimhold
