/*
 * Scans for the two keys around a time and blends their values; an empty curve gives 0.
 */
#include "weapons/key_curve.h"

namespace brimhold {

float KeyCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& from = keys[i - 1];
    const CurveKey& to = keys[i];
    if (time > to.time) continue;
    const float span = to.time - from.time;
    if (span <= 0) return to.value;
    const float s = (time - from.time) / span;
    // A quarter of the way from 0 to 8, s is 0.25 and the result 1.25.
    return from.value + (to.value - from.value) * s * s * (3 - 2 * s);
  }
  return keys.back().value;
}

}  // namespace brimhold
