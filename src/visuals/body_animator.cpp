/*
 * Turns a player's networked pose into world-space bones, hands and a weapon grip, one step at a
 * time. Each step writes the pose into the animator's parameters, lets the locomotion, weapon hold
 * and weapon state layers play, then lays the evaluated turns over a fixed rig from the pelvis
 * outwards. The spine's turn is replaced by an aim on the way, and the arms are bent onto the
 * weapon last, because that needs the finished shoulders. The last yaw, weapon and spine turn
 * carry over between steps, so one animator has to stay with one player.
 */
#include "visuals/body_animator.h"

#include <algorithm>

#include "animation/animation_library.h"
#include "animation/two_bone_ik.h"
#include "character/player_movement.h"
#include "platform/math/scalar.h"

namespace brimhold {
namespace {

// Pelvis height above the feet before the clip's own offset is added; at rest the hips then sit at
// 0.91 and the knees at 0.47.
constexpr float kStandingPelvis = 0.95f;
constexpr float kMoving = 0.3f;   // metres per second: slower is standing still
constexpr float kRunning = 5.0f;  // faster than walking at full speed
constexpr float kUpperArm = 0.28f;
constexpr float kForeArm = 0.26f;
constexpr float kSpineLook = 10;  // metres along the aim when the pose names no target

// Each bone's parent and its joint relative to the parent's, at rest.
struct RigBone {
  Bone parent;
  Vec3 offset;
};

// Indexed by Bone. A parent has to stand before its children, because PoseBones fills the bones in
// one forward pass, and each forearm right after its upper arm, because ReachWithArm takes the
// next index. The pelvis names itself as parent, but that pass starts after it.
constexpr std::array<RigBone, BoneCount> kRig{{
    {Bone::Pelvis, {0, 0, 0}},
    {Bone::Pelvis, {0, 0.1f, 0}},
    {Bone::Spine, {0, 0.28f, 0}},
    {Bone::Chest, {0, 0.3f, 0}},
    {Bone::Chest, {-0.26f, 0.24f, 0}},
    {Bone::UpperArmLeft, {0, -kUpperArm, 0}},
    {Bone::Chest, {0.26f, 0.24f, 0}},
    {Bone::UpperArmRight, {0, -kUpperArm, 0}},
    {Bone::Pelvis, {-0.1f, -0.04f, 0}},
    {Bone::ThighLeft, {0, -0.44f, 0}},
    {Bone::Pelvis, {0.1f, -0.04f, 0}},
    {Bone::ThighRight, {0, -0.44f, 0}},
}};

// Where each kind sits from the right shoulder, in the weapon's own axes, and where the left
// hand takes it from the grip (none for one-handed kinds).
struct WeaponHold {
  Vec3 grip;
  std::optional<Vec3> otherHand;
};

WeaponHold HoldOf(WeaponModelKind kind) {
  switch (kind) {
    case WeaponModelKind::Pistol:
      return {{-0.26f, -0.04f, 0.4f}, Vec3{0, -0.01f, 0.02f}};
    case WeaponModelKind::Knife:
      return {{-0.02f, -0.12f, 0.3f}, std::nullopt};
    case WeaponModelKind::Launcher:
      return {{-0.06f, 0.06f, 0.08f}, Vec3{0, 0, 0.3f}};
    default:
      return {{-0.2f, -0.1f, 0.2f}, Vec3{0, 0.02f, 0.2f}};
  }
}

Quat TurnOf(const Pose& pose, int joint) {
  return static_cast<std::size_t>(joint) < pose.turns.size() ? pose.turns[static_cast<std::size_t>(joint)]
                                                             : Quat::Identity();
}

AnimationState StateOf(const char* name, float speed = 1, const char* speedParameter = "") {
  AnimationState state;
  state.name = name;
  state.clip = AnimationLibrary::ClipOr(AnimationLibrary::Current().body, name);
  state.speed = speed;
  state.speedParameter = speedParameter;
  return state;
}

// The fall clip chases the vertical speed: forwards while it lags behind, backwards when ahead.
struct FallingBehavior {
  float maxPlaybackSpeed = 1;
  float maxSpeedThreshold = 0.2f;

  // With the defaults, a lag of 0 gives speed 0, a lag of 0.1 gives 0.1 / 0.4 + 0.5 = 0.75 and so
  // speed 0.5, and a lag of -0.2 gives -1.
  void operator()(AnimationParameters& parameters, float normalizedTime) const {
    const float lag = parameters.GetFloat(BodyAnimator::FallNormalizedTimeParameter) - normalizedTime;
    parameters.SetFloat(BodyAnimator::FallSpeedParameter,
                        Lerp(-maxPlaybackSpeed, maxPlaybackSpeed, lag / (2 * maxSpeedThreshold) + 0.5f));
  }
};

AnimationLayer Locomotion() {
  AnimationLayer layer;
  layer.name = "Base";
  layer.AddState(StateOf("Idle"));
  layer.AddState(StateOf("Walk", 1 / 3.0f, BodyAnimator::SpeedParameter));
  layer.AddState(StateOf("Run", 1 / 6.0f, BodyAnimator::SpeedParameter));
  layer.AddState(StateOf("Crouch"));
  layer.AddState(StateOf("CrouchWalk", 1 / 2.0f, BodyAnimator::SpeedParameter));
  AnimationState fall = StateOf("Fall", 1, BodyAnimator::FallSpeedParameter);
  fall.behaviour = FallingBehavior{};
  layer.AddState(std::move(fall));
  const auto moveState = [](MovementState state) {
    return [state](AnimationParameters& p) {
      return p.GetInteger(BodyAnimator::MoveStateParameter) == static_cast<int>(state);
    };
  };
  const auto faster = [](float speed) {
    return [speed](AnimationParameters& p) { return p.GetFloat(BodyAnimator::SpeedParameter) > speed; };
  };
  // The order matters because the conditions overlap: at 6 m/s both Run and Walk hold, a crouched
  // player at 2 m/s meets CrouchWalk, Crouch and Walk, and Idle's condition always holds. The
  // narrower ones have to be asked first.
  layer.AddTransition("Fall", moveState(MovementState::Falling));
  layer.AddTransition("CrouchWalk", [=](AnimationParameters& p) {
    return moveState(MovementState::Crouched)(p) && faster(kMoving)(p);
  });
  layer.AddTransition("Crouch", moveState(MovementState::Crouched));
  layer.AddTransition("Run", faster(kRunning));
  layer.AddTransition("Walk", faster(kMoving));
  layer.AddTransition("Idle", [](AnimationParameters&) { return true; });
  return layer;
}

// The hold of each weapon type on the weapon joint.
AnimationLayer WeaponHolds() {
  AnimationLayer layer;
  layer.name = "Weapon";
  layer.mask = {BodyWeaponJoint};
  layer.fadeSeconds = 0.25f;
  for (const auto& [type, state] :
       {std::pair{WeaponType::Gun, "HoldGun"}, std::pair{WeaponType::Knife, "HoldKnife"},
        std::pair{WeaponType::Launcher, "HoldLauncher"}, std::pair{WeaponType::Pistol, "HoldPistol"}}) {
    layer.AddState(StateOf(state));
    layer.AddTransition(state, [type](AnimationParameters& p) {
      return p.GetInteger(BodyAnimator::WeaponTypeParameter) == static_cast<int>(type);
    });
  }
  return layer;
}

// Running lowers the weapon, reloading tilts it; a new weapon comes up from low.
AnimationLayer WeaponStates() {
  AnimationLayer layer;
  layer.name = "WeaponState";
  layer.blend = AnimationLayer::Blend::Additive;
  layer.mask = {BodyWeaponJoint};
  layer.AddState(StateOf("WeaponReady"));
  layer.AddState(StateOf("WeaponRun"));
  layer.AddState(StateOf("WeaponReload", 1, BodyAnimator::ReloadSpeedParameter));
  AnimationState change = StateOf("WeaponChange");
  // WeaponReady's condition always holds, so without this the raise could be left as soon as it
  // began.
  change.finishBeforeLeaving = true;
  layer.AddState(std::move(change));
  const auto weaponState = [](PlayerState state) {
    return [state](AnimationParameters& p) {
      return p.GetInteger(BodyAnimator::WeaponStateParameter) == static_cast<int>(state);
    };
  };
  // Asking consumes the trigger, so one weapon change starts the clip once.
  layer.AddTransition("WeaponChange",
                      [](AnimationParameters& p) { return p.ConsumeTrigger(BodyAnimator::WeaponChangeEvent); });
  layer.AddTransition("WeaponRun", weaponState(PlayerState::Running));
  layer.AddTransition("WeaponReload", weaponState(PlayerState::Reloading));
  layer.AddTransition("WeaponReady", [](AnimationParameters&) { return true; });
  return layer;
}

}  // namespace

BodyAnimator::BodyAnimator() : animator_(BoneCount + 1) {
  animator_.layers.push_back(Locomotion());
  // The holds go in before the weapon states, whose additive turns build on the weapon joint's
  // hold.
  animator_.layers.push_back(WeaponHolds());
  animator_.layers.push_back(WeaponStates());
}

void BodyAnimator::SetParameters(const HumanoidPose& pose, float dt) {
  AnimationParameters& p = animator_.parameters;
  const Quat facing = Quat::Euler(0, pose.yawDegrees, 0);
  // Undoing the yaw gives the velocity in the body's own axes: facing 90 degrees and moving along
  // world +x becomes movement along local +z, straight ahead.
  Vec3 local = Quat::Inverse(facing) * pose.velocity;
  local.y = 0;
  // Degrees turned since the last step, not per second, taken the short way round: 350 to 10
  // counts as 20. The first step has no earlier yaw and reports 0.
  const float turnSpeed = lastYaw_ ? DeltaAngle(*lastYaw_, pose.yawDegrees) : 0;
  const WeaponType held = HeldAs(pose.equippedType);
  smoothWeaponType_ = Lerp(smoothWeaponType_, static_cast<float>(held), dt * weaponTypeLerpSpeed);
  p.SetFloat(SpeedParameter, pose.velocity.Magnitude());
  p.SetFloat(WalkXParameter, local.x / PlayerMovement::MaxHorizontalSpeed);
  p.SetFloat(WalkYParameter, local.z / PlayerMovement::MaxVerticalSpeed);
  p.SetInteger(MoveStateParameter, static_cast<int>(pose.movement));
  // Rising at 50 gives 0, no vertical speed 0.5, and falling at 25 gives 0.75.
  p.SetFloat(FallNormalizedTimeParameter, InverseLerp(50, -50, pose.velocity.y));
  p.SetFloat(SmoothWeaponTypeParameter, smoothWeaponType_);
  p.SetInteger(WeaponTypeParameter, static_cast<int>(held));
  p.SetInteger(WeaponStateParameter, static_cast<int>(pose.weaponState));
  // The first step only records the weapon, so a new body does not play the change clip.
  if (lastWeapon_ && *lastWeapon_ != pose.weaponId) p.SetTrigger(WeaponChangeEvent);
  lastWeapon_ = pose.weaponId;
  p.SetFloat(ReloadSpeedParameter, 1);
  p.SetFloat(TurnSpeedParameter, turnSpeed);
  lastYaw_ = pose.yawDegrees;
}

void BodyAnimator::Step(const HumanoidPose& pose, float dt) {
  SetParameters(pose, dt);
  animator_.Step(dt);
  PoseBones(pose, animator_.Evaluate(), dt);
}

// The spine looks at the target, eased in from where it was, while the target is within
// aimSpeedAngle of the hips; beyond it the spine stays put and eases in again once back.
Quat BodyAnimator::AimSpine(Vec3 spine, Vec3 target, float dt) {
  const Vec3 look = target - spine;
  const Quat hips = bones_[static_cast<int>(Bone::Pelvis)].rotation;
  const Quat wanted =
      (look.SqrMagnitude() > 1e-8f ? Quat::LookRotation(look.Normalized()) : hips) * Quat::Euler(aimOffset);
  // The first call takes the wanted turn at once, so a fresh body is already aiming. The turn is
  // kept in world space: while the spine stays put, turning hips do not carry it along.
  if (!lastSpineRotation_) lastSpineRotation_ = wanted;
  if (Quat::Angle(wanted, hips) > aimSpeedAngle) {
    smoothAim_ = 0;
    return *lastSpineRotation_;
  }
  // smoothAim_ is the share of the remaining turn covered in this step. It starts at 0 and grows
  // with time, so after one second within the angle it reaches 1 and the spine follows the target
  // exactly.
  const Quat eased = Quat::Slerp(*lastSpineRotation_, wanted, std::min(smoothAim_, 1.0f));
  smoothAim_ += dt;
  lastSpineRotation_ = eased;
  return eased;
}

void BodyAnimator::PoseBones(const HumanoidPose& pose, const Pose& animated, float dt) {
  const Vec3 pelvis = pose.feet + Vec3{0, kStandingPelvis, 0} + Quat::Euler(0, pose.yawDegrees, 0) * animated.offset;
  bones_[0] = {pelvis, Quat::Euler(0, pose.yawDegrees, 0) * TurnOf(animated, 0)};
  Vec3 target;
  for (int b = 1; b < BoneCount; ++b) {
    const BonePose& parent = bones_[static_cast<int>(kRig[b].parent)];
    bones_[b] = {parent.position + parent.rotation * kRig[b].offset, parent.rotation * TurnOf(animated, b)};
    // The aim replaces the clip's spine turn inside the loop, so that the chest, head and arms
    // computed afterwards inherit it, while the legs hang from the pelvis and do not.
    if (b != static_cast<int>(Bone::Spine)) continue;
    const Vec3 along = Quat::Euler(pose.aimDegrees, pose.yawDegrees, 0) * Vec3::Forward();
    target = pose.lookTarget.value_or(bones_[b].position + along * kSpineLook);
    bones_[b].rotation = AimSpine(bones_[b].position, target, dt);
  }
  // Side 0 is the right hand and 1 the left, the order Hand reads. These positions stand unless
  // HoldWeapon overwrites them.
  for (int side = 0; side < 2; ++side) {
    const BonePose& fore = bones_[static_cast<int>(side ? Bone::ForeArmLeft : Bone::ForeArmRight)];
    hands_[static_cast<std::size_t>(side)] = {fore.position + fore.rotation * Vec3{0, -kForeArm, 0}, fore.rotation};
  }
  holdsWeapon_ = pose.holdsWeapon;
  weapon_ = pose.weapon;
  if (holdsWeapon_) HoldWeapon(target, animated);
}

// The weapon hangs off the right shoulder pointing at the target, turned by its hold; the
// hands take it where the kind is held.
void BodyAnimator::HoldWeapon(Vec3 target, const Pose& animated) {
  const BonePose& shoulder = bones_[static_cast<int>(Bone::UpperArmRight)];
  const Vec3 aim = target - shoulder.position;
  const Quat chest = bones_[static_cast<int>(Bone::Chest)].rotation;
  // A target on the shoulder itself gives no direction to look along, so the chest's is used.
  const Quat pointing = aim.SqrMagnitude() > 1e-8f ? Quat::LookRotation(aim.Normalized()) : chest;
  const Quat rotation = pointing * TurnOf(animated, BodyWeaponJoint);
  const WeaponHold hold = HoldOf(weapon_);
  // The right shoulder is 0.26 out from the chest's middle, so a default grip of -0.2 sideways
  // ends 0.06 right of it when the weapon points the way the chest faces.
  weaponGrip_ = {shoulder.position + rotation * hold.grip, rotation};
  ReachWithArm(Bone::UpperArmRight, weaponGrip_.position, 1);
  hands_[0].rotation = rotation;
  // For a one-handed kind the left arm and hand keep what the clip gave them.
  if (!hold.otherHand) return;
  ReachWithArm(Bone::UpperArmLeft, weaponGrip_.position + rotation * *hold.otherHand, -1);
  hands_[1].rotation = rotation;
}

// Turns the upper arm and the forearm so that the hand touches the target, the elbow down
// and out to the side.
void BodyAnimator::ReachWithArm(Bone upper, Vec3 target, float side) {
  BonePose& arm = bones_[static_cast<int>(upper)];
  BonePose& fore = bones_[static_cast<int>(upper) + 1];
  const Quat chest = bones_[static_cast<int>(Bone::Chest)].rotation;
  // The elbow bends towards this point: down, slightly behind the chest, and to the right for side
  // 1 or the left for side -1.
  const Vec3 pole = arm.position + chest * Vec3{side * 0.5f, -1, -0.3f};
  const TwoBoneSolution solved = SolveTwoBoneIk(arm.position, kUpperArm, kForeArm, target, pole);
  // Has to be taken before the upper arm turns, as it keeps the forearm's turn relative to the
  // arm's old rotation.
  const Quat foreTurn = Quat::Inverse(arm.rotation) * fore.rotation;
  // A limb runs along its own down axis, so swinging that axis onto the solved direction aims the
  // bone while keeping the clip's twist. The forearm first follows the upper arm, then gets its
  // own swing.
  arm.rotation = Quat::FromToRotation(arm.rotation * Vec3::Down(), solved.mid - arm.position) * arm.rotation;
  fore = {solved.mid, arm.rotation * foreTurn};
  fore.rotation = Quat::FromToRotation(fore.rotation * Vec3::Down(), solved.end - solved.mid) * fore.rotation;
  hands_[side < 0 ? 1 : 0].position = solved.end;
}

BodyAnimator SettledBody(const HumanoidPose& pose) {
  BodyAnimator body;
  // A step of no time still picks states and poses the bones.
  body.Step(pose, 0);
  return body;
}

}  // namespace brimhold
