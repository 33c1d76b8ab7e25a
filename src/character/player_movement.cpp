/*
 * Moves the local player's capsule and derives running, crouching, falling, landing and footsteps
 * from it. Update reads velocity and input, lets the ground or air branch shape moveDirection,
 * applies gravity and moves the controller; the collision result of that move picks the branch for
 * the next frame. The state carries history between frames: the first airborne frame starts a fall
 * and its high point, and the next grounded one turns them into a fall distance. Run changes and
 * impacts go out through EventHandler.
 */
#include "character/player_movement.h"

#include "damage/fall_damage.h"
#include "match/event_handler.h"
#include "platform/context/client_context.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/input/virtual_input.h"
#include "platform/log/log.h"
#include "platform/math/scalar.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold {

namespace {

struct PlayerMovementInstance {
  Handle<PlayerMovement> instance;
};

constexpr Vec3 CrouchedCenter{0, -0.3f, 0};
// Has to stay above StandingRoom, or open sky would read as too low to stand up in.
constexpr float NothingAbove = 3;
constexpr float ObstacleSearch = 10;
// A push only acts on what the capsule meets going sideways or up, not what it stands on.
constexpr float LowestPushDirection = -0.3f;

}  // namespace

PlayerMovement* PlayerMovement::Instance() {
  Handle<PlayerMovement>& instance = ClientContext::Current().Get<PlayerMovementInstance>().instance;
  // Searches the scene when no instance is recorded or the recorded one is gone.
  if (!instance) instance = FindObjectOfType<PlayerMovement>();
  return instance.Get();
}

void PlayerMovement::Awake() {
  ClientContext::Current().Get<PlayerMovementInstance>().instance = this;
  running_ = false;
  setupRunning_ = false;
}

void PlayerMovement::OnEnable() {
  // The controller sits on the parent, which is the body that moves; this object only steers it.
  Transform* parent = transform().parent();
  myTransform = parent ? &parent->gameObject() : nullptr;
  Controller = parent ? parent->gameObject().GetComponent<CharacterController>() : nullptr;
  if (!Controller) LogError("PlayerMovement needs a character controller on its parent.", gameObject().name);
  aimListener_ = EventHandler::OnWeaponAimToggle().Add([this](Weapon&, bool aimed) { Aimed = aimed; });
}

void PlayerMovement::OnDisable() { aimListener_.Reset(); }

void PlayerMovement::Start() {
  CurrentSpeed = walkSpeed;
  // Starts the timer full, so the first jump need not wait.
  jumpTimer = timeBetweenJumps;
}

void PlayerMovement::SetRunning(bool value) {
  // The first call gets through even with false, so listeners learn the initial state; after that
  // only changes are announced.
  if (value == running_ && setupRunning_) return;
  running_ = value;
  setupRunning_ = true;
  EventHandler::ToggleRun(value);
}

FootSteps* PlayerMovement::Steps() {
  if (!steps_) steps_ = GetComponent<FootSteps>();
  return steps_.Get();
}

float PlayerMovement::Height() const { return myTransform ? myTransform->transform().position().y : 0; }

float PlayerMovement::CameraHeight() const {
  return cameraHolder ? cameraHolder->transform().localPosition.y : normalHeight;
}

void PlayerMovement::SetCameraHeight(float height) {
  if (cameraHolder) cameraHolder->transform().localPosition.y = height;
}

void PlayerMovement::Update() {
  CharacterController* controller = Controller.Get();
  // The helpers below dereference Controller and myTransform unchecked and rely on this test;
  // OnEnable sets both from the same parent.
  if (!controller || !controller->isActiveAndEnabled()) return;
  const float dt = Time::Current().deltaTime();
  const VirtualInput& input = VirtualInput::Current();
  vel = controller->velocity();
  Speed = vel.Magnitude();
  XMagnitude = input.GetAxis(InputAction::MoveX);
  YMagnitude = input.GetAxis(InputAction::MoveY);
  wantsToRun_ = YMagnitude > runThreshold && !Aimed;
  if (Grounded)
    MoveOnGround(dt);
  else
    MoveInAir();
  // The ground branch rebuilds moveDirection, so downward speed builds up only in the air.
  moveDirection.y -= gravity * dt;
  Grounded = HasFlag(controller->Move(moveDirection * dt), CollisionFlags::Below);
}

void PlayerMovement::LateUpdate() {
  if (myTransform) lastPosition = myTransform->transform().position();
}

void PlayerMovement::MoveOnGround(float dt) {
  // Running also waits until the camera has risen to within 0.1 of standing height, so getting up
  // from a crouch is not yet a run.
  if (state_ == MovementState::Standing && !Aimed && CameraHeight() > normalHeight - 0.1f)
    SetRunning(NormalizedSpeed() > runThreshold);
  else
    SetRunning(false);

  switch (state_) {
    case MovementState::Standing:
      StandUp(dt);
      // Speed follows the player's input, while the run flag above follows NormalizedSpeed.
      CurrentSpeed = wantsToRun_ ? RunSpeed : walkSpeed;
      break;
    case MovementState::Crouched:
      Crouch(dt);
      CurrentSpeed = crouchSpeed;
      SetRunning(false);
      break;
    case MovementState::Falling:
      // A crouched jump under a low ceiling lands crouched: standing would push the
      // capsule into the ceiling.
      state_ = IsCrouchedWithoutRoom() ? MovementState::Crouched : MovementState::Standing;
      // With a high point of 5 and feet at 2 on landing, the fall distance is 3.
      fallDistance = HighPoint - Height();
      Land(fallDistance);
      break;
  }
  // Starting to crouch only changes the state here; the capsule shrinks when the next grounded
  // frame reaches the switch.
  ApplyCrouchToggle(dt);
  // The downward share presses the capsule onto the ground, so small bumps and slopes do not count
  // as leaving it.
  const Vec3 local{XMagnitude * GroundMovementControl.x, -antiBumpFactor, YMagnitude * GroundMovementControl.y};
  moveDirection = myTransform->transform().rotation() * local * CurrentSpeed;
  // Has to follow the assignment of moveDirection, which would otherwise overwrite the jump speed.
  TryJump(dt);
  ProgressStepCycle(Speed, dt);
}

void PlayerMovement::MoveInAir() {
  // Covers both jumping and walking off a ledge. The horizontal part of moveDirection is left
  // alone, so take-off speed and heading carry through the air.
  if (state_ != MovementState::Falling) {
    state_ = MovementState::Falling;
    HighPoint = Height();
  }
  SetRunning(false);
  // The frame starts where the last one ended, so the rise is measured against the highest
  // point so far; a jump then counts from its apex.
  if (Height() > HighPoint) HighPoint = Height();
}

bool PlayerMovement::IsCrouchedWithoutRoom() const {
  // Falling has replaced the crouched state by now, so the capsule's height is what still tells
  // that the player left the ground crouched.
  return Controller->height() == crouchedControllerHeight && DistanceToObstacle() <= StandingRoom;
}

void PlayerMovement::ApplyCrouchToggle(float dt) {
  if (!VirtualInput::Current().GetButtonUp(InputAction::Crouch)) return;
  if (state_ == MovementState::Crouched) {
    // Without headroom the release is ignored, not remembered; the player has to press again.
    if (DistanceToObstacle() > StandingRoom) StandUpFromCrouch(dt);
  } else if (state_ == MovementState::Standing) {
    state_ = MovementState::Crouched;
  }
}

void PlayerMovement::TryJump(float dt) {
  // Only the ground branch calls this, so time in the air does not count toward the pause between
  // jumps.
  if (!VirtualInput::Current().GetButtonUp(InputAction::Jump) || jumpTimer < timeBetweenJumps) {
    jumpTimer += dt;
    return;
  }
  // Under a low ceiling the jump still happens, with the capsule left crouched.
  if (state_ == MovementState::Crouched && DistanceToObstacle() > StandingRoom) StandUpFromCrouch(dt);
  jumpTimer = 0;
  moveDirection.y = jumpSpeed;
  PlayClip(jumpSound);
}

void PlayerMovement::StandUpFromCrouch(float dt) {
  state_ = MovementState::Standing;
  // Resizes the capsule in this same frame, since the switch on the state has already run.
  StandUp(dt);
}

void PlayerMovement::StandUp(float dt) {
  CharacterController& controller = *Controller;
  // The capsule changes size at once and only the camera eases. The size is set only when it
  // differs.
  if (controller.height() != standingControllerHeight) controller.SetHeight(standingControllerHeight);
  if (!(controller.center() == Vec3{})) controller.SetCenter({});
  // Without a camera holder this equals normalHeight, so neither branch below runs.
  const float y = CameraHeight();
  if (y > normalHeight)
    SetCameraHeight(normalHeight);
  else if (y < normalHeight)
    SetCameraHeight(SmoothStep(y, normalHeight, dt * CrouchDelay));
}

void PlayerMovement::Crouch(float dt) {
  CharacterController& controller = *Controller;
  if (controller.height() != crouchedControllerHeight) controller.SetHeight(crouchedControllerHeight);
  if (!(controller.center() == CrouchedCenter)) controller.SetCenter(CrouchedCenter);
  const float y = CameraHeight();
  if (y != crouchHeight) SetCameraHeight(SmoothStep(y, crouchHeight, dt * CrouchDelay));
}

float PlayerMovement::DistanceToObstacle() const {
  const CharacterController* controller = Controller.Get();
  if (!controller || !myTransform) return NothingAbove;
  const Transform& body = myTransform->transform();
  const Vec3 up = body.up();
  // The cast starts at the capsule's lower end, so the distance includes the player's own height;
  // the player's collider is left out, or it could be the first hit.
  const Vec3 origin = body.position() + controller->center() - up * (controller->height() / 2);
  const auto hit = PhysicsScene::Current().world().SphereCast(origin, controller->radius(), up, ObstacleSearch,
                                                              controller->colliderId());
  return hit ? hit->distance : NothingAbove;
}

void PlayerMovement::Land(float height) {
  // The larger threshold is tested first, so a hard landing does not also raise the small impact;
  // drops up to minFallingThreshold stay silent.
  if (height > fallingDamageThreshold) {
    // Damage grows with the whole height, not just the part above the threshold.
    ApplyFallDamage(FallDamageMultiplier * height);
    PlayClip(landSound);
  } else if (height > minFallingThreshold) {
    EventHandler::OnSmallImpactEvent();
    PlayClip(landSound);
  }
}

void PlayerMovement::ApplyFallDamage(float amount) {
  damage::LocalFallDamageReceiver().TakeFallDamage(amount);
  // Listeners receive the damage amount, not the height fallen.
  EventHandler::EventFall(amount);
}

void PlayerMovement::ProgressStepCycle(float speed, float dt) {
  // Being moved without input adds no steps. Walking at 4 units per second advances the cycle by 4
  // + 4 = 8 per second; running weights the second part by RunStepLengthen.
  if (vel.SqrMagnitude() > 0 && (XMagnitude != 0 || YMagnitude != 0))
    StepCycle += dt * (vel.Magnitude() + (running_ ? RunStepLengthen : 1.0f) * speed);
  if (StepCycle <= NextStep) return;
  // Counting from the current cycle rather than the old mark gives one step after a long frame,
  // not a burst of them.
  NextStep = StepCycle + StepInterval;
  if (FootSteps* steps = Steps()) steps->PlayStep();
}

void PlayerMovement::PlayClip(const AudioClip& clip) {
  if (AudioSource* source = jump.Get()) {
    source->clip = clip;
    source->Play();
  }
}

void PlayerMovement::OnControllerColliderHit(const ControllerColliderHit& hit) {
  Rigidbody* body = hit.rigidbody;
  // Kinematic bodies do not respond to impulses, so they are skipped along with anything met from
  // above.
  if (!body || body->isKinematic() || hit.moveDirection.y < LowestPushDirection) return;
  body->AddImpulse(hit.moveDirection * PushPower);
}

}  // namespace brimhold
