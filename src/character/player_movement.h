#pragma once

#include "character/foot_steps.h"
#include "character/movement_state.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/physics/components/character_controller.h"
#include "platform/physics/components/physics_listener.h"
#include "rules/movement_rules.h"

namespace brimhold {

// The local player's movement: walking, sprinting, crouching, jumping, falling and landing
// with fall damage, footsteps and pushing loose bodies. It sits on the player's rig, a
// child of the object that carries the CharacterController, and reads the virtual axes
// "Horizontal" and "Vertical" and the buttons "Jump" and "Crouch" (acted on when released).
class PlayerMovement : public Component, public PhysicsListener {
public:
  static constexpr float RunSpeed = PlayerMovementRules.runSpeed;
  static constexpr Vec2 GroundMovementControl{0.6f, 1.0f};
  static constexpr float MaxHorizontalSpeed = GroundMovementControl.x * RunSpeed;
  static constexpr float MaxVerticalSpeed = GroundMovementControl.y * RunSpeed;
  // Free height above needed to stand up from a crouch.
  static constexpr float StandingRoom = 1.6f;

  // The current client's controller: the one made last, else the first in the scene.
  static PlayerMovement* Instance();

  Handle<CharacterController> Controller;
  bool Grounded = false;
  float Speed = 0;
  float antiBumpFactor = 0.75f;
  float timeBetweenJumps = 1;
  Handle<GameObject> cameraHolder;
  float CrouchDelay = 8;
  bool Aimed = false;
  float crouchHeight = 0;
  float crouchSpeed = PlayerMovementRules.crouchSpeed;
  float fallDistance = 0;
  float fallingDamageThreshold = 10;
  float minFallingThreshold = 0.1f;
  float gravity = PlayerMovementRules.gravity;
  float jumpSpeed = PlayerMovementRules.jumpSpeed;
  float jumpTimer = 0;
  Vec3 lastPosition;
  float FallDamageMultiplier = 5;
  float HighPoint = 0;
  Handle<GameObject> myTransform;
  float normalHeight = 0.7f;
  float PushPower = 2;
  float CurrentSpeed = 0;
  Vec3 vel;
  float walkSpeed = PlayerMovementRules.walkSpeed;
  float runThreshold = 0.7f;
  AudioClip landSound;
  AudioClip jumpSound;
  Handle<AudioSource> jump;
  float XMagnitude = 0;
  float YMagnitude = 0;
  Vec3 moveDirection;
  float standingControllerHeight = 2;
  float crouchedControllerHeight = 1.4f;
  float StepInterval = 3.25f;
  float RunStepLengthen = 0.7f;
  float StepCycle = 0;
  float NextStep = 0;

  Vec3 Velocity() const { return vel; }
  float NormalizedSpeed() const { return Speed / RunSpeed; }
  MovementState State() const { return state_; }
  bool Running() const { return running_; }
  // Announces the value with ToggleRun unless it is the one already announced.
  void SetRunning(bool value);
  FootSteps* Steps();

  // The free height above the capsule's bottom, 3 when nothing is within 10.
  float DistanceToObstacle() const;
  // The effects of landing after a fall of this height.
  void Land(float height);

  void OnControllerColliderHit(const ControllerColliderHit& hit) override;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

private:
  void MoveOnGround(float dt);
  void MoveInAir();
  void ApplyCrouchToggle(float dt);
  bool IsCrouchedWithoutRoom() const;
  void TryJump(float dt);
  void StandUp(float dt);
  void StandUpFromCrouch(float dt);
  void Crouch(float dt);
  void ProgressStepCycle(float speed, float dt);
  void ApplyFallDamage(float amount);
  void PlayClip(const AudioClip& clip);
  float Height() const;
  float CameraHeight() const;
  void SetCameraHeight(float height);

  bool running_ = false;
  MovementState state_ = MovementState::Standing;
  bool setupRunning_ = false;
  bool wantsToRun_ = false;
  Handle<FootSteps> steps_;
  Registration aimListener_;
};

}  // namespace brimhold
