#pragma once

#include <array>
#include <string_view>

namespace brimhold {

// The joints of the body of another player, parents before children, then the weapon held
// against the chest (the joint its hold poses turn and move).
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
inline constexpr int BodyWeaponJoint = BoneCount;
inline constexpr std::array<std::string_view, BoneCount + 1> BodyJointNames{
    "Pelvis",       "Spine",     "Chest",    "Head",       "UpperArmLeft", "ForeArmLeft", "UpperArmRight",
    "ForeArmRight", "ThighLeft", "ShinLeft", "ThighRight", "ShinRight",    "Weapon"};

// The first-person rig: the weapon in front of the camera, moved and turned from where it
// is held at the hip.
inline constexpr int ViewWeaponJoint = 0;
inline constexpr std::array<std::string_view, 1> FirstPersonJointNames{"Weapon"};

}  // namespace brimhold
