/*
 * Moves the view and the held weapon with the player: sway and bob follow the speed from
 * ViewMovement, DelaySmooth answers strafing and landings, and PositionNoise runs on time alone.
 * In GunBob, Update picks pace and size for the gait and eases toward the target that FixedUpdate
 * works out. In DelaySmooth, events start Dip while Update rolls the listed objects.
 */
#include "character/view_motion.h"

#include <cmath>

#include "character/held_weapon.h"
#include "character/player_movement.h"
#include "match/event_handler.h"
#include "match/scene_instance.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"

namespace brimhold {
namespace {

constexpr float TwoPi = 2 * Pi;
constexpr float SwayDegreesPerUnit = 10;
constexpr float WalkingSpeed = 0.1f;
constexpr int NoiseSeeds = 99999;
constexpr float NoiseOffsetY = 50, NoiseOffsetZ = 100;

}  // namespace

PlayerMovement* ViewMovement() { return PlayerMovement::Instance(); }

LookSway* LookSway::Instance() { return SceneInstance<LookSway>::Get(); }

void LookSway::Awake() { SceneInstance<LookSway>::Set(this); }

void LookSway::Update() {
  const PlayerMovement* movementController = ViewMovement();
  const HeldWeapon held = IHeldWeapon::Current().Held();
  if (!movementController || !movementController->Grounded || !held.setUp) return;
  const float s = movementController->NormalizedSpeed();
  const float dt = Time::Current().deltaTime();
  const float r = RandomSource::Current().Range(0.0f, 2.0f);
  progress = std::fmod(progress + r * (dt * BaseSpeed + s * WalkSpeed * dt), TwoPi);
  const float h = held.aimed ? AimedHorizontalAmplitude : HorizontalAmplitude;
  const float v = held.aimed ? AimedVerticalAmplitude : VerticalAmplitude;
  // This wave runs once per cycle of progress and the z wave twice, which draws the figure eight.
  // Standing and not aimed, x reaches 0.12 * 10 = 1.2 degrees.
  movement.x = (s * WalkSpeedMagnitudeMultiplier + v) * std::cos(progress + Pi / 2);
  movement.z = (s * WalkSpeedMagnitudeMultiplier + h) * std::sin(-2 * progress + Pi / 2);
  movement.y = 0;
  transform().SetLocalEulerAngles(movement * SwayDegreesPerUnit);
}

GunBob* GunBob::Instance() { return SceneInstance<GunBob>::Get(); }

void GunBob::Awake() { SceneInstance<GunBob>::Set(this); }

void GunBob::Start() {
  midpoint = currentPosition = transform().localPosition;
  // Taken once, so a later change of smooth has no effect, unlike RunSmooth, which Update reads
  // while running.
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
  // At the start of the cycle the target is the rest position. The timer advances before this
  // return, since a cycle standing at zero would never leave it.
  if (a == 0) {
    currentPosition = midpoint;
    return;
  }
  const PlayerMovement* movement = ViewMovement();
  if (!movement || !movement->Grounded) return;
  // Scales the bob from 0.2 standing to 1 at full sprint, so with the default amounts it reaches
  // 0.2 * 0.1 = 0.02 at rest and 1 * 0.1 = 0.1 running.
  float k = std::fabs((currentSpeed + 0.25f) / 1.25f);
  if (k == 0) k = 1;
  currentPosition = {midpoint.x + k * b * BobbingAmount, midpoint.y + k * a * BobbingAmount, currentPosition.z};
}

void GunBob::Update() {
  const PlayerMovement* movement = ViewMovement();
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

void DelaySmooth::OnEnable() {
  fallListener_ = EventHandler::OnFall().Add([this](float) { StartTask(Dip()); });
  impactListener_ = EventHandler::OnSmallImpact().Add([this] { StartTask(Dip()); });
}

void DelaySmooth::OnDisable() {
  EventHandler::OnFall().Remove(fallListener_);
  EventHandler::OnSmallImpact().Remove(impactListener_);
  fallListener_ = impactListener_ = 0;
}

void DelaySmooth::Update() {
  const float roll = -(VirtualInput::Current().GetAxis("Horizontal") * tiltAngle);
  const Quat target = Quat::Euler(0, 0, roll);
  const float step = Time::Current().deltaTime() * m_ReturnSpeed;
  // Items start from this object's rotation instead of their own, so a dip carries over to them.
  for (const Handle<GameObject>& item : rotateItems)
    if (item) item->transform().localRotation = Quat::Normalize(Quat::Lerp(transform().localRotation, target, step));
}

// Tips this object down by DownAmount with a random sideways part and stops there; Update eases it
// back only if rotateItems lists it. A zero m_time makes the whole move in one frame.
Task DelaySmooth::Dip() {
  const Quat from = transform().localRotation;
  const Quat to = from * Quat::Euler(DownAmount, RandomSource::Current().Range(-SliderAmount, SliderAmount), 0);
  for (float t = 0; t < 1;) {
    t += m_time > 0 ? Time::Current().deltaTime() / m_time : 1;
    transform().localRotation = Quat::Slerp(from, to, t);
    co_await NextFrame();
  }
}

void PositionNoise::Awake() {
  if (seed == 0) seed = RandomSource::Current().Range(0, NoiseSeeds);
}

void PositionNoise::OnEnable() { m_initPosition = local ? transform().localPosition : transform().position(); }

void PositionNoise::Update() {
  // Zero leaves the object at its last place, without a return to m_initPosition.
  if (master_ == 0) return;
  const float at = static_cast<float>(Time::Current().time()) * speed + static_cast<float>(seed);
  // The offsets make the axes read distant stretches of the same noise line; with equal ones the
  // object would only slide along one straight line.
  const auto p = [at](float offset) { return PerlinNoise(at + offset, 0) - 0.5f; };
  m_positionResult = Vec3{power.x * p(0), power.y * p(NoiseOffsetY), power.z * p(NoiseOffsetZ)} * master_;
  if (local)
    transform().localPosition = m_initPosition + m_positionResult;
  else
    transform().SetPosition(m_initPosition + m_positionResult);
}

}  // namespace brimhold
