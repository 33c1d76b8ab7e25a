#pragma once

#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

// A rig's pose: the root moved from its rest place and each joint turned from its rest
// turn, joints in the rig's order.
struct Pose {
  Vec3 offset;
  std::vector<Quat> turns;

  static Pose Rest(int joints) {
    return {Vec3{}, std::vector<Quat>(static_cast<std::size_t>(joints), Quat::Identity())};
  }
};

// From a towards b by t (0 gives a); a joint that one of them lacks stays at rest.
Pose BlendPoses(const Pose& a, const Pose& b, float t);

}  // namespace brimhold
