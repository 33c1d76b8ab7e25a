/*
 * Bobs the weapon around its resting position in two stages. Update picks speed and amplitude for
 * running, walking or idling and eases the weapon toward a target; FixedUpdate advances the phase
 * and computes that target. The two share their fields, so a fixed step works with what the latest
 * Update chose.
 */
#include "character/gun_bob.h"

#include <cmath>

#include "character/player_movement.h"
#include "match/scene_instance.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/math/scalar.h"

namespace brimhold {
namespace {

constexpr float TwoPi = 2 * Pi;
constexpr float WalkingSpeed = 0.1f;

}  // namespace

GunBob* GunBob::Instance() { return SceneInstance<GunBob>::Get(); }

void GunBob::Awake() { SceneInstance<GunBob>::Set(this); }

void GunBob::Start() {
  midpoint_ = currentPosition_ = transform().localPosition;
  dsmooth_ = smooth;
}

void GunBob::FixedUpdate() {
  tempWalkSpeed_ = walkBobbingSpeed;
  tempRunSpeed_ = runBobbingSpeed;
  tempIdleSpeed_ = idleBobbingSpeed;
  // The vertical wave runs at twice the rate of the sideways one, which traces a figure eight.
  const float a = std::sin(2 * timer_);
  const float b = std::sin(timer_);
  timer_ += bobbingSpeed_ * Time::Current().fixedDeltaTime();
  // Taking off a full turn, rather than resetting to zero, keeps both waves continuous.
  if (timer_ > TwoPi) timer_ -= TwoPi;
  if (a == 0) {
    currentPosition_ = midpoint_;
    return;
  }
  const PlayerMovement* movement = PlayerMovement::Instance();
  if (!movement || !movement->Grounded) return;
  // Scales the bob with speed: 1 at normalized speed 1, but 0.25 / 1.25 = 0.2 when standing still.
  float k = std::fabs((currentSpeed_ + 0.25f) / 1.25f);
  if (k == 0) k = 1;
  currentPosition_ = {midpoint_.x + k * b * bobbingAmount_, midpoint_.y + k * a * bobbingAmount_, currentPosition_.z};
}

void GunBob::Update() {
  const PlayerMovement* movement = PlayerMovement::Instance();
  currentSpeed_ = movement ? std::fabs(movement->NormalizedSpeed()) : 0;
  float smoothing = dsmooth_;
  if (movement && movement->Running()) {
    bobbingSpeed_ = tempRunSpeed_;
    bobbingAmount_ = RunBobbingAmount;
    smoothing = RunSmooth;
  } else if (currentSpeed_ > WalkingSpeed) {
    bobbingSpeed_ = tempWalkSpeed_;
    bobbingAmount_ = walkBobbingAmount;
  } else {
    bobbingSpeed_ = tempIdleSpeed_;
    bobbingAmount_ = idleBobbingAmount;
  }
  transform().localPosition =
      Vec3::Lerp(transform().localPosition, currentPosition_, Time::Current().smoothDeltaTime() * smoothing);
}

}  // namespace brimhold
