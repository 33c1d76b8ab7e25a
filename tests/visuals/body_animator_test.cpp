/*
 * Steps a body animator with hand-made poses and reads back layer states, animation parameters and
 * bone transforms. Each test fills a HumanoidPose, calls Step with 0.02 seconds one or more times,
 * then inspects the result. The animation library has to be installed in the current context
 * before a body is built, which the fixture does. Tests of one instant use a new body, while tests
 * of easing and triggers keep one body across many steps.
 */
#include "visuals/body_animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/animation_data_file.h"
#include "platform/context/client_context.h"
#include "platform/math/scalar.h"

namespace brimhold {
namespace {

class BodyAnimatorTest : public ::testing::Test {
protected:
  // Members are initialised before this body runs, although they are declared further down, so
  // scope_ is already entered when the library is installed as the current one.
  BodyAnimatorTest() {
    AnimationLibrary::InstallCurrent(*LoadAnimationData(BRIMHOLD_SOURCE_DIR "/data/animation.json"));
  }

  // Layer 0 carries the base movement, layer 1 the weapon hold and layer 2 the weapon action.
  static std::string_view LayerState(const BodyAnimator& body, int layer) {
    return body.animator().layers[static_cast<std::size_t>(layer)].CurrentState();
  }
  // How far the spine's forward points below the horizon, in degrees.
  static float SpinePitch(const BodyAnimator& body) {
    const Vec3 forward = body.BoneAt(Bone::Spine).rotation * Vec3::Forward();
    // The negated y of a unit vector is the sine of its downward angle: y of -0.5 gives 30
    // degrees. The clamp keeps a rounding error just past 1 from turning asin into NaN.
    return std::asin(Clamp(-forward.y, -1.0f, 1.0f)) * Rad2Deg;
  }

  ClientContext context_{"body"};
  ContextScope scope_{context_};
};

TEST_F(BodyAnimatorTest, MovementCrouchFallingAndWeaponPickTheStates) {
  struct Case {
    float speed;
    MovementState movement;
    WeaponType type;
    PlayerState weaponState;
    std::string_view base, hold, weapon;
  };
  // Speed 0.2 still counts as idle, 2 and 4.2 walk, and 6.5 runs. Falling wins over any speed, as
  // the row with speed 3 shows. The shotgun shares the gun's hold, and aiming or firing leaves the
  // weapon layer in WeaponReady.
  const Case cases[] = {
      {0, MovementState::Standing, WeaponType::Gun, PlayerState::Idle, "Idle", "HoldGun", "WeaponReady"},
      {0.2f, MovementState::Standing, WeaponType::Gun, PlayerState::Aimed, "Idle", "HoldGun", "WeaponReady"},
      {2, MovementState::Standing, WeaponType::Pistol, PlayerState::Firing, "Walk", "HoldPistol", "WeaponReady"},
      {4.2f, MovementState::Standing, WeaponType::Gun, PlayerState::Idle, "Walk", "HoldGun", "WeaponReady"},
      {6.5f, MovementState::Standing, WeaponType::Knife, PlayerState::Running, "Run", "HoldKnife", "WeaponRun"},
      {0, MovementState::Crouched, WeaponType::Launcher, PlayerState::Reloading, "Crouch", "HoldLauncher",
       "WeaponReload"},
      {1.5f, MovementState::Crouched, WeaponType::Gun, PlayerState::Idle, "CrouchWalk", "HoldGun", "WeaponReady"},
      {3, MovementState::Falling, WeaponType::Gun, PlayerState::Idle, "Fall", "HoldGun", "WeaponReady"},
      {0, MovementState::Falling, WeaponType::Pistol, PlayerState::Aimed, "Fall", "HoldPistol", "WeaponReady"},
      {0, MovementState::Standing, WeaponType::Shotgun, PlayerState::Idle, "Idle", "HoldGun", "WeaponReady"},
  };
  for (const Case& c : cases) {
    HumanoidPose pose;
    pose.velocity = {0, 0, c.speed};
    pose.movement = c.movement;
    pose.equippedType = c.type;
    pose.weaponState = c.weaponState;
    // A new body for each case means one step must reach the expected states, with nothing carried
    // over from the row before.
    BodyAnimator body;
    body.Step(pose, 0.02f);
    EXPECT_EQ(LayerState(body, 0), c.base) << c.speed << " " << static_cast<int>(c.movement);
    EXPECT_EQ(LayerState(body, 1), c.hold);
    EXPECT_EQ(LayerState(body, 2), c.weapon);
  }
}

TEST_F(BodyAnimatorTest, TheSpinePitchFollowsTheAimWithinItsRange) {
  for (const float aim : {-40.0f, -25.0f, -10.0f, 0.0f, 15.0f, 30.0f, 40.0f}) {
    HumanoidPose pose;
    // A heading other than zero shows that pitch and yaw do not leak into each other.
    pose.yawDegrees = 70;
    pose.aimDegrees = aim;
    BodyAnimator body;
    // The first step of a new body lands on the aim directly; easing shows only on later steps.
    body.Step(pose, 0.02f);
    EXPECT_NEAR(SpinePitch(body), aim, 0.5f) << aim;
    const Vec3 forward = body.BoneAt(Bone::Spine).rotation * Vec3::Forward();
    // Heading is measured from +z towards +x, hence atan2 of x over z rather than the usual y over
    // x.
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * Rad2Deg, 70, 0.5f);
  }
}

TEST_F(BodyAnimatorTest, ALookTargetBeyondTheRangeFreezesTheSpineUntilItComesBack) {
  HumanoidPose pose;
  BodyAnimator body;
  body.Step(pose, 0.02f);
  // The level spine is the baseline the freeze is measured against, so the test stops here if it
  // does not hold.
  ASSERT_NEAR(SpinePitch(body), 0, 0.5f);
  pose.aimDegrees = -60;  // far up: out of range
  // Twenty steps are 0.4 seconds, long enough for an unfrozen spine to have visibly moved.
  for (int i = 0; i < 20; ++i) body.Step(pose, 0.02f);
  EXPECT_NEAR(SpinePitch(body), 0, 0.5f);
  pose.aimDegrees = 30;  // back within: the spine eases down towards it
  body.Step(pose, 0.02f);
  const float first = SpinePitch(body);
  for (int i = 0; i < 10; ++i) body.Step(pose, 0.02f);
  const float later = SpinePitch(body);
  // One step may cover less than 5 of the 30 degrees, which tells easing from a jump. Ten more
  // steps must show progress.
  EXPECT_LT(first, 5);
  EXPECT_GT(later, first);
  // With these, 111 steps or 2.22 seconds have passed since the target came back, and the spine
  // must have arrived.
  for (int i = 0; i < 100; ++i) body.Step(pose, 0.02f);
  EXPECT_NEAR(SpinePitch(body), 30, 0.5f);
}

TEST_F(BodyAnimatorTest, ParametersComeFromTheStream) {
  struct Case {
    Vec3 velocity;
    float yaw;
    float speed, walkX, walkY, fall;
  };
  // The walk axes are the horizontal direction in the body's own frame: moving along +x at yaw 90
  // is straight ahead, so walkY is 1. Speed includes the vertical part. Fall is 0.5 minus the
  // vertical speed over 100, held to 0 to 1: -50 gives 1, and 80 would give -0.3 and becomes 0.
  for (const Case& c :
       {Case{{0, 0, 0}, 0, 0, 0, 0, 0.5f}, Case{{4.2f, 0, 0}, 0, 4.2f, 1, 0, 0.5f}, Case{{0, 0, 7}, 0, 7, 0, 1, 0.5f},
        Case{{7, 0, 0}, 90, 7, 0, 1, 0.5f}, Case{{0, -50, 0}, 0, 50, 0, 0, 1}, Case{{0, 80, 0}, 0, 80, 0, 0, 0}}) {
    HumanoidPose pose;
    pose.velocity = c.velocity;
    pose.yawDegrees = c.yaw;
    BodyAnimator body;
    body.Step(pose, 0.02f);
    const AnimationParameters& p = body.animator().parameters;
    EXPECT_NEAR(p.GetFloat(BodyAnimator::SpeedParameter), c.speed, 1e-4f);
    EXPECT_NEAR(p.GetFloat(BodyAnimator::WalkXParameter), c.walkX, 1e-4f);
    EXPECT_NEAR(p.GetFloat(BodyAnimator::WalkYParameter), c.walkY, 1e-4f);
    EXPECT_NEAR(p.GetFloat(BodyAnimator::FallNormalizedTimeParameter), c.fall, 1e-4f);
    EXPECT_FLOAT_EQ(p.GetFloat(BodyAnimator::ReloadSpeedParameter), 1);
  }
}

TEST_F(BodyAnimatorTest, AWeaponChangeFiresTheTriggerOnce) {
  HumanoidPose pose;
  pose.weaponId = 5;
  BodyAnimator body;
  int changes = 0;
  std::string_view was;
  // Counts entries into WeaponChange, not the frames spent there. The previous state lives outside
  // the lambda, so a change that spans two calls is still counted once.
  const auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      body.Step(pose, 0.02f);
      if (LayerState(body, 2) == "WeaponChange" && was != "WeaponChange") ++changes;
      was = LayerState(body, 2);
    }
  };
  step(5);
  EXPECT_EQ(changes, 0);  // the first weapon seen is no change
  pose.weaponId = 7;
  // Sixty steps are 1.2 seconds, enough for the change to play out and the layer to return to
  // WeaponReady.
  step(60);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(was, "WeaponReady");
}

TEST_F(BodyAnimatorTest, BothHandsHoldTheWeaponWhereTheyReachIt) {
  for (const WeaponModelKind kind : {WeaponModelKind::Rifle, WeaponModelKind::Pistol, WeaponModelKind::Shotgun}) {
    HumanoidPose pose;
    pose.weapon = kind;
    pose.aimDegrees = 10;
    BodyAnimator body;
    body.Step(pose, 0.02f);
    // Hand(false) is the right hand, which must sit on the grip itself; the left one, checked
    // last, need only be within 0.3 of it.
    EXPECT_LT(Vec3::Distance(body.Hand(false).position, body.WeaponGrip().position), 0.001f);
    // The forearm ends at the hand, the barrel points along the aim.
    const BonePose& fore = body.BoneAt(Bone::ForeArmRight);
    // The forearm extends along its local -y, so the point 0.26 down that axis, rotated into the
    // world, is its hand end.
    EXPECT_LT(Vec3::Distance(fore.position + fore.rotation * Vec3{0, -0.26f, 0}, body.Hand(false).position), 0.001f);
    const Vec3 barrel = body.WeaponGrip().rotation * Vec3::Forward();
    // At yaw 0 and an aim of 10 degrees the forward z is about cos 10, or 0.98, which leaves some
    // room for the pose.
    EXPECT_GT(barrel.z, 0.9f);
    EXPECT_LT(Vec3::Distance(body.Hand(true).position, body.WeaponGrip().position), 0.3f);
  }
}

TEST_F(BodyAnimatorTest, FallingPlaysTheFallClipTowardsTheVerticalSpeed) {
  HumanoidPose pose;
  pose.movement = MovementState::Falling;
  pose.velocity = {0, -25, 0};  // "fall-normalized" 0.75
  BodyAnimator body;
  // The clip position moves towards its target over time, so four seconds are stepped before it is
  // read.
  for (int i = 0; i < 200; ++i) body.Step(pose, 0.02f);
  EXPECT_NEAR(body.animator().layers[0].NormalizedTime(), 0.75f, 0.05f);
  pose.velocity = {0, 25, 0};  // rising again: the clip runs back
  for (int i = 0; i < 200; ++i) body.Step(pose, 0.02f);
  // 0.5 minus 25 over 100 is 0.25, below the earlier 0.75, so the clip had to move backwards.
  EXPECT_NEAR(body.animator().layers[0].NormalizedTime(), 0.25f, 0.05f);
}

}  // namespace
}  // namespace brimhold
