/*
 * Moves an object around a rest position taken in OnEnable, in local or world space. Update
 * samples one noise line by time, shifted by seed, so objects with different seeds wobble out of
 * step.
 */
#include "character/position_noise.h"

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"

namespace brimhold {
namespace {

constexpr int NoiseSeeds = 99999;
constexpr float NoiseOffsetY = 50, NoiseOffsetZ = 100;

}  // namespace

void PositionNoise::Awake() {
  if (seed == 0) seed = RandomSource::Current().Range(0, NoiseSeeds);
}

void PositionNoise::OnEnable() { m_initPosition = local ? transform().localPosition : transform().position(); }

void PositionNoise::Update() {
  if (master_ == 0) return;
  const float at = static_cast<float>(Time::Current().time()) * speed + static_cast<float>(seed);
  // Taking off 0.5 centres the noise, so each axis strays by about half its power either way,
  // times master_.
  const auto p = [at](float offset) { return PerlinNoise(at + offset, 0) - 0.5f; };
  m_positionResult = Vec3{power.x * p(0), power.y * p(NoiseOffsetY), power.z * p(NoiseOffsetZ)} * master_;
  if (local)
    transform().localPosition = m_initPosition + m_positionResult;
  else
    transform().SetPosition(m_initPosition + m_positionResult);
}

}  // namespace brimhold
