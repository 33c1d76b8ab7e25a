#pragma once

#include <array>
#include <optional>

#include "animation/animator.h"
#include "animation/rigs.h"
#include "character/movement_state.h"
#include "visuals/weapon_model.h"
#include "weapons/player_state.h"

namespace brimhold {

// What a player's body shows, as the player stream carries it.
struct HumanoidPose {
  Vec3 feet;                       // on the ground under the player
  float yawDegrees = 0;            // the way the body faces
  float aimDegrees = 0;            // look angle, positive down
  std::optional<Vec3> lookTarget;  // where the spine aims; along the aim angle when none
  Vec3 velocity;
  MovementState movement = MovementState::Standing;
  WeaponModelKind weapon = WeaponModelKind::Rifle;
  WeaponType equippedType = WeaponType::Gun;
  int weaponId = 0;
  bool holdsWeapon = true;
  PlayerState weaponState = PlayerState::Idle;
};

struct BonePose {
  Vec3 position;  // the joint, in the world
  Quat rotation = Quat::Identity();
};

using Skeleton = std::array<BonePose, BoneCount>;

// Plays the body of another player from its stream: the parameters of its state machine
// (locomotion, the hold of each weapon type, the weapon state), the spine turned towards the
// look target, the weapon pointed at it and both hands put on the weapon by inverse
// kinematics.
class BodyAnimator {
public:
  static constexpr const char* SpeedParameter = "speed";
  static constexpr const char* WalkXParameter = "walk-x";
  static constexpr const char* WalkYParameter = "walk-y";
  static constexpr const char* MoveStateParameter = "move-state";
  static constexpr const char* FallSpeedParameter = "fall-speed";
  static constexpr const char* FallNormalizedTimeParameter = "fall-normalized";
  static constexpr const char* WeaponTypeParameter = "weapon-type";
  static constexpr const char* SmoothWeaponTypeParameter = "weapon-type-smooth";
  static constexpr const char* WeaponStateParameter = "weapon-state";
  static constexpr const char* WeaponChangeEvent = "weapon-change";
  static constexpr const char* ReloadSpeedParameter = "reload-speed";
  static constexpr const char* TurnSpeedParameter = "turn-speed";

  float weaponTypeLerpSpeed = 2;
  Vec3 aimOffset;            // Euler degrees added to the spine's aim
  float aimSpeedAngle = 40;  // degrees from the hips beyond which the spine stops following

  // The states and clips of the current client's animation library.
  BodyAnimator();

  void Step(const HumanoidPose& pose, float dt);

  const Animator& animator() const { return animator_; }
  const Skeleton& Bones() const { return bones_; }
  const BonePose& BoneAt(Bone bone) const { return bones_[static_cast<int>(bone)]; }
  // The held weapon's grip, its barrel along the rotation's forward.
  const BonePose& WeaponGrip() const { return weaponGrip_; }
  // Where each hand is and how it is turned: on the weapon when it holds one.
  const BonePose& Hand(bool left) const { return hands_[left ? 1 : 0]; }
  bool HoldsWeapon() const { return holdsWeapon_; }
  WeaponModelKind HeldKind() const { return weapon_; }

private:
  void SetParameters(const HumanoidPose& pose, float dt);
  void PoseBones(const HumanoidPose& pose, const Pose& animated, float dt);
  Quat AimSpine(Vec3 spine, Vec3 target, float dt);
  void HoldWeapon(Vec3 target, const Pose& animated);
  void ReachWithArm(Bone upper, Vec3 target, float side);

  Animator animator_;
  Skeleton bones_;
  BonePose weaponGrip_;
  std::array<BonePose, 2> hands_;
  bool holdsWeapon_ = false;
  WeaponModelKind weapon_ = WeaponModelKind::Rifle;
  std::optional<float> lastYaw_;
  std::optional<Quat> lastSpineRotation_;
  std::optional<int> lastWeapon_;
  float smoothWeaponType_ = 0;
  float smoothAim_ = 0;
};

// A body that starts in the pose's states, without fades: what a pose shows on its own.
BodyAnimator SettledBody(const HumanoidPose& pose);
inline Skeleton PoseSkeleton(const HumanoidPose& pose) { return SettledBody(pose).Bones(); }

}  // namespace brimhold
