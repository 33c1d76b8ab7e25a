#include "animation/two_bone_ik.h"

#include <algorithm>
#include <cmath>

namespace brimhold {
namespace {

// A unit vector across `axis` leaning towards `hint`; any one across it when the hint is
// along the axis.
Vec3 AcrossTowards(Vec3 axis, Vec3 hint) {
  Vec3 across = Vec3::ProjectOnPlane(hint, axis);
  if (across.SqrMagnitude() < 1e-12f) across = Vec3::ProjectOnPlane(Vec3::Up(), axis);
  if (across.SqrMagnitude() < 1e-12f) across = Vec3::ProjectOnPlane(Vec3::Forward(), axis);
  return across.Normalized();
}

}  // namespace

TwoBoneSolution SolveTwoBoneIk(Vec3 root, float upperLength, float lowerLength, Vec3 target, Vec3 pole) {
  const float upper = std::max(upperLength, 0.0f);
  const float lower = std::max(lowerLength, 0.0f);
  const Vec3 toTarget = target - root;
  const float wanted = toTarget.Magnitude();
  const Vec3 axis = wanted > 1e-6f ? toTarget / wanted : AcrossTowards(Vec3::Down(), pole - root);
  const float shortest = std::abs(upper - lower);
  const float longest = upper + lower;
  const float reach = std::clamp(wanted, shortest, longest);
  // The elbow's angle at the root from the law of cosines on the triangle upper, lower, reach.
  float cosine = 1;
  if (upper > 0 && reach > 0) cosine = (upper * upper + reach * reach - lower * lower) / (2 * upper * reach);
  cosine = std::clamp(cosine, -1.0f, 1.0f);
  const float sine = std::sqrt(1 - cosine * cosine);
  const Vec3 bend = AcrossTowards(axis, pole - root);
  TwoBoneSolution solution;
  solution.mid = root + (axis * cosine + bend * sine) * upper;
  solution.end = root + axis * reach;
  solution.reached = wanted >= shortest - 1e-6f && wanted <= longest + 1e-6f;
  return solution;
}

}  // namespace brimhold
