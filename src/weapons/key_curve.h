#pragma once

#include <vector>

namespace brimhold {

struct CurveKey {
  float time = 0;
  float value = 0;
};

// A curve through keys in time order, eased between neighbours (cubic, flat at every key)
// and holding its end values outside the keys.
struct KeyCurve {
  std::vector<CurveKey> keys;

  float Evaluate(float time) const;
};

}  // namespace brimhold
