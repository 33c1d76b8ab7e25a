/*
 * Stateless helpers step, wrap and compare floats; PingPong and DeltaAngle both build on Repeat.
 */
#include "platform/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brimhold {

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
  // Written as a negation so that a NaN length also gives 0.
  if (!(length > 0.0f)) return 0.0f;
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  return length - std::fabs(Repeat(t, length * 2.0f) - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes a turn of −20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

bool Approximately(float a, float b) {
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

}  // namespace brimhold
