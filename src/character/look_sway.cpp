/*
 * Sways the weapon holder by writing its local angles from a single wrapped phase. The phase
 * advances with frame time, faster as the player speeds up. Without a movement controller, ground
 * contact or a loadout, Update returns early and both phase and angles stay as they were.
 */
#include "character/look_sway.h"

#include <cmath>

#include "character/held_weapon.h"
#include "character/player_movement.h"
#include "match/scene_instance.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"

namespace brimhold {
namespace {

constexpr float TwoPi = 2 * Pi;
constexpr float SwayDegreesPerUnit = 10;

}  // namespace

LookSway* LookSway::Instance() { return SceneInstance<LookSway>::Get(); }

void LookSway::Awake() { SceneInstance<LookSway>::Set(this); }

void LookSway::Update() {
  const PlayerMovement* movementController = PlayerMovement::Instance();
  const HeldWeapon held = IHeldWeapon::Current().Held();
  if (!movementController || !movementController->Grounded || !held.setUp) return;
  const float s = movementController->NormalizedSpeed();
  const float dt = Time::Current().deltaTime();
  // A fresh factor per frame makes the pace uneven instead of mechanical.
  const float r = RandomSource::Current().Range(0.0f, 2.0f);
  // At normalized speed 1 the rate before that factor is 1.25 + 6 = 7.25 radians per second,
  // against 1.25 at rest.
  progress_ = std::fmod(progress_ + r * (dt * BaseSpeed + s * WalkSpeed * dt), TwoPi);
  const float h = held.aimed ? AimedHorizontalAmplitude : HorizontalAmplitude;
  const float v = held.aimed ? AimedVerticalAmplitude : VerticalAmplitude;
  movement_.x = (s * WalkSpeedMagnitudeMultiplier + v) * std::cos(progress_ + Pi / 2);
  movement_.z = (s * WalkSpeedMagnitudeMultiplier + h) * std::sin(-2 * progress_ + Pi / 2);
  movement_.y = 0;
  // Standing unaimed, the x angle peaks at 0.12 * 10 = 1.2 degrees.
  transform().SetLocalEulerAngles(movement_ * SwayDegreesPerUnit);
}

}  // namespace brimhold
