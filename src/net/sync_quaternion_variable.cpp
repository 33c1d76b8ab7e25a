#include "net/sync_quaternion_variable.h"

#include <cmath>
#include <numbers>

namespace brimhold {

float SyncQuaternionVariable::GetError(const Quat& current) const {
  const float cosHalf = std::fabs(Quat::Dot(current, Position()));
  // Rounding can put the dot of two equal unit rotations a hair above 1, where acos has
  // no value: that is no change.
  if (!(cosHalf < 1.0f)) return 0.0f;
  return 2.0f * std::acos(cosHalf) * (180.0f / std::numbers::pi_v<float>);
}

}  // namespace brimhold
