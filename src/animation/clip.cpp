/*
 * Samples a clip by finding the first pair of keys around the time and blending between them.
 */
#include "animation/clip.h"

#include "platform/math/scalar.h"

namespace brimhold {

Pose Clip::Sample(float seconds) const {
  if (keys.empty()) return {};
  // A loop of zero length is clamped instead, as there is nothing to wrap by.
  const float t = loop && length > 0 ? Repeat(seconds, length) : Clamp(seconds, 0.0f, length);
  if (t <= keys.front().time) return keys.front().pose;
  for (std::size_t k = 1; k < keys.size(); ++k) {
    const PoseKey& from = keys[k - 1];
    const PoseKey& to = keys[k];
    if (t <= to.time) return BlendPoses(from.pose, to.pose, InverseLerp(from.time, to.time, t));
  }
  if (!loop) return keys.back().pose;
  // The wrap from the last key back into the first.
  return BlendPoses(keys.back().pose, keys.front().pose, InverseLerp(keys.back().time, length + keys.front().time, t));
}

}  // namespace brimhold
