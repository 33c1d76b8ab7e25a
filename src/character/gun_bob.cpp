/*
 * Bobs the weapon around its starting position. Update chooses speed and amplitude from the
 * player's movement and eases the transform toward currentPosition; FixedUpdate advances the phase
 * and computes that target. The two share their state through fields, so each works with what the
 * other last wrote.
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
  midpoint = currentPosition = transform().localPosition;
  // Taken once, so later changes to smooth have no effect, while RunSmooth is read every frame.
  Dsmooth = smooth;
}

void GunBob::FixedUpdate() {
  tempWalkSpeed = walkBobbingSpeed;
  tempRunSpeed = runBobbingSpeed;
  tempIdleSpeed = idleBobbingSpeed;
  const float a = std::sin(2 * timer);
  const float b = std::sin(timer);
  timer += bobbingSpeed * Time::Current().fixedDeltaTime();
  if (timer > TwoPi) timer -= TwoPi;
  // True at phase 0, as on the first step, where the target is put back at the midpoint even off
  // the ground.
  if (a == 0) {
    currentPosition = midpoint;
    return;
  }
  const PlayerMovement* movement = PlayerMovement::Instance();
  // In the air the target stays where it was while the phase runs on.
  if (!movement || !movement->Grounded) return;
  // The amplitude grows with speed: standing still gives 0.25 / 1.25 = 0.2, a normalized speed of
  // 1 gives 1.
  float k = std::fabs((currentSpeed + 0.25f) / 1.25f);
  if (k == 0) k = 1;
  // The vertical wave runs at twice the sideways frequency, so the weapon traces a figure of
  // eight.
  currentPosition = {midpoint.x + k * b * BobbingAmount, midpoint.y + k * a * BobbingAmount, currentPosition.z};
}

void GunBob::Update() {
  const PlayerMovement* movement = PlayerMovement::Instance();
  currentSpeed = movement ? std::fabs(movement->NormalizedSpeed()) : 0;
  float smoothing = Dsmooth;
  if (movement && movement->Running()) {
    bobbingSpeed = tempRunSpeed;
    BobbingAmount = RunbobbingAmount;
    smoothing = RunSmooth;
  } else if (currentSpeed > WalkingSpeed) {
    bobbingSpeed = tempWalkSpeed;
    BobbingAmount = walkBobbingAmount;
  } else {
    bobbingSpeed = tempIdleSpeed;
    BobbingAmount = idleBobbingAmount;
  }
  transform().localPosition =
      Vec3::Lerp(transform().localPosition, currentPosition, Time::Current().smoothDeltaTime() * smoothing);
}

}  // namespace brimhold
