/*
 * Checks the two-bone solver on targets within reach, beyond it and too close, and on the side the
 * middle joint bends to. The first two tests share the bone length check, so a solution cannot
 * pass by stretching a bone to meet its target.
 */
#include "animation/two_bone_ik.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/quat.h"

namespace brimhold {
namespace {

constexpr float kMillimetre = 0.001f;

struct Limb {
  float upper, lower;
};

// The bones keep their lengths whatever the target.
void ExpectLengthsKept(const Limb& limb, Vec3 root, const TwoBoneSolution& s) {
  EXPECT_NEAR(Vec3::Distance(root, s.mid), limb.upper, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(s.mid, s.end), limb.lower, 1e-4f);
}

TEST(TwoBoneIkTest, EveryReachableTargetIsReachedWithinAMillimetre) {
  const Vec3 root{0.3f, 1.4f, -0.2f};
  // The equal bones matter: their shortest reach is 0, which puts the target on the root itself,
  // and the solver must still report it as reached.
  for (const Limb limb : {Limb{0.28f, 0.26f}, Limb{0.5f, 0.5f}, Limb{0.4f, 0.1f}}) {
    const float shortest = std::abs(limb.upper - limb.lower), longest = limb.upper + limb.lower;
    int tried = 0;
    for (int i = 0; i < 12; ++i) {
      for (int k = 0; k <= 10; ++k) {
        // Directions over the sphere, distances over the whole reach, both ends included.
        const float yaw = static_cast<float>(i) * 30, pitch = static_cast<float>(k) * 18 - 90;
        const Vec3 along = Quat::Euler(pitch, yaw, 0) * Vec3::Forward();
        // The value just under the longest reach tests an almost straight limb, where the bend is
        // close to vanishing.
        for (const float reach : {shortest, (shortest + longest) / 2, longest * 0.999f, longest}) {
          const Vec3 target = root + along * reach;
          const TwoBoneSolution s = SolveTwoBoneIk(root, limb.upper, limb.lower, target, root + Vec3{1, -1, 0});
          EXPECT_TRUE(s.reached);
          EXPECT_LT(Vec3::Distance(s.end, target), kMillimetre) << yaw << " " << pitch << " " << reach;
          ExpectLengthsKept(limb, root, s);
          ++tried;
        }
      }
    }
    // Proves the loops ran in full: 12 yaws, 11 pitches and 4 distances make 528 targets for each
    // limb.
    EXPECT_EQ(tried, 12 * 11 * 4);
  }
}

TEST(TwoBoneIkTest, OutOfReachGivesTheNearestPointTheLimbCanTouch) {
  // This limb reaches from 0.3 - 0.2 = 0.1 to 0.3 + 0.2 = 0.5. In the second case below, the
  // target lies along (3, -4, 0) from the root, of length 5, so the nearest point is the root plus
  // (0.3, -0.4, 0).
  const Limb limb{0.3f, 0.2f};
  const Vec3 root{0, 1, 0};
  struct Case {
    Vec3 target;
    Vec3 nearest;
  };
  for (const Case& c : {Case{{0, 1, 2}, {0, 1, 0.5f}},  // too far: the arm straight at it
                        Case{{3, -3, 0}, root + Vec3{3, -4, 0}.Normalized() * 0.5f},
                        Case{{0.05f, 1, 0}, {0.1f, 1, 0}},  // too close: folded at the shortest
                        Case{{0, 1, 0}, {}}}) {             // at the root: any point at 0.1
    const TwoBoneSolution s = SolveTwoBoneIk(root, limb.upper, limb.lower, c.target, root + Vec3{0, -1, 1});
    EXPECT_FALSE(s.reached);
    ExpectLengthsKept(limb, root, s);
    // The root gives no direction to itself, so only the distance can be checked.
    if (c.target == root) {
      EXPECT_NEAR(Vec3::Distance(s.end, root), 0.1f, kMillimetre);
    } else {
      EXPECT_LT(Vec3::Distance(s.end, c.nearest), kMillimetre);
    }
  }
}

TEST(TwoBoneIkTest, TheElbowBendsTowardsThePole) {
  const Vec3 root{0, 0, 0};
  const Vec3 target{0, 0, 0.4f};
  for (const Vec3 pole : {Vec3{1, 0, 0}, Vec3{0, -1, 0}, Vec3{-1, 1, 0}}) {
    const TwoBoneSolution s = SolveTwoBoneIk(root, 0.3f, 0.3f, target, pole);
    // With bones of 0.3 and a target 0.4 away, the joint sits sqrt(0.09 - 0.04), about 0.22, from
    // the midpoint at z = 0.2. The poles are all square to the limb, so a correct bend scores
    // about 0.22 and one to the opposite side is negative.
    EXPECT_GT(Vec3::Dot(s.mid - Vec3{0, 0, 0.2f}, pole.Normalized()), 0.15f);
  }
}

}  // namespace
}  // namespace brimhold
