#pragma once

#include "platform/math/vec3.h"

namespace brimhold {

// Where a two-bone limb (shoulder-elbow-hand, hip-knee-foot) puts its middle and end joints
// to touch a target. The bend stays in the plane through root, target and the pole (the
// elbow points towards it). A target out of reach gets the nearest point the limb can touch.
struct TwoBoneSolution {
  Vec3 mid;
  Vec3 end;
  bool reached = false;
};

TwoBoneSolution SolveTwoBoneIk(Vec3 root, float upperLength, float lowerLength, Vec3 target, Vec3 pole);

}  // namespace brimhold
