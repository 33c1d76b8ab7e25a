/*
 * Blends two poses joint by joint, the offset in a straight line and the turns by slerp. The
 * result has as many joints as the longer pose, so an empty pose blends as rest.
 */
#include "animation/pose.h"

#include <algorithm>

namespace brimhold {
namespace {

Quat TurnAt(const Pose& pose, std::size_t joint) {
  return joint < pose.turns.size() ? pose.turns[joint] : Quat::Identity();
}

}  // namespace

Pose BlendPoses(const Pose& a, const Pose& b, float t) {
  Pose blended{Vec3::Lerp(a.offset, b.offset, t), {}};
  const std::size_t joints = std::max(a.turns.size(), b.turns.size());
  blended.turns.reserve(joints);
  for (std::size_t j = 0; j < joints; ++j) blended.turns.push_back(Quat::Slerp(TurnAt(a, j), TurnAt(b, j), t));
  return blended;
}

}  // namespace brimhold
