/*
 * Each update adds a freshly computed offset to the centre stored on enabling, so offsets never
 * build up from frame to frame.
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

void PositionNoise::OnEnable() { initPosition_ = local ? transform().localPosition : transform().position(); }

void PositionNoise::Update() {
  if (master_ == 0) return;
  const float at = static_cast<float>(Time::Current().time()) * speed + static_cast<float>(seed);
  // Subtracting 0.5 lets the offset go either way: a sample of 0.75 with power 2 and master 1
  // moves the axis by 0.5.
  const auto p = [at](float offset) { return PerlinNoise(at + offset, 0) - 0.5f; };
  positionResult_ = Vec3{power.x * p(0), power.y * p(NoiseOffsetY), power.z * p(NoiseOffsetZ)} * master_;
  if (local)
    transform().localPosition = initPosition_ + positionResult_;
  else
    transform().SetPosition(initPosition_ + positionResult_);
}

}  // namespace brimhold
