/*
 * Checks the vector types: the handedness of the axes, lengths, interpolation, projection and
 * angles, including zero vectors. Exact equality is used where the arithmetic has an exact result,
 * and Near where a square root or division may round. The two-dimensional type is put through a
 * shorter list of the same operations.
 */
#include <gtest/gtest.h>

#include "platform/math/near.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace brimhold {
namespace {

TEST(MathVec3, AxesAreLeftHandedWithForwardPlusZ) {
  EXPECT_EQ(Vec3::Forward(), Vec3(0, 0, 1));
  // The order matters: (0, 1, 0) x (0, 0, 1) = (1, 0, 0), and swapping the operands would give
  // Left.
  EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
  EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
  EXPECT_EQ(Vec3::Back(), -Vec3::Forward());
  EXPECT_EQ(Vec3::Left(), -Vec3::Right());
  EXPECT_EQ(Vec3::Down(), -Vec3::Up());
  // 4 - 10 + 18 = 12.
  EXPECT_EQ(Vec3::Dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12);
  EXPECT_EQ(Vec3::Scale(Vec3(1, 2, 3), Vec3(2, 3, 4)), Vec3(2, 6, 12));
  EXPECT_EQ(Vec3::Min(Vec3(1, 5, 3), Vec3(2, 3, 4)), Vec3(1, 3, 3));
  EXPECT_EQ(Vec3::Max(Vec3(1, 5, 3), Vec3(2, 3, 4)), Vec3(2, 5, 4));
  EXPECT_EQ(2.0f * Vec3::One(), Vec3(2, 2, 2));
}

TEST(MathVec3, LengthsAndDirections) {
  EXPECT_FLOAT_EQ(Vec3(3, 4, 12).Magnitude(), 13);
  // 9 + 16 + 144 = 169, whose root is the 13 above.
  EXPECT_FLOAT_EQ(Vec3(3, 4, 12).SqrMagnitude(), 169);
  EXPECT_FLOAT_EQ(Vec3::Distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5);
  EXPECT_TRUE(Near(Vec3(0, 0, 5).Normalized(), Vec3::Forward()));
  EXPECT_EQ(Vec3::Zero().Normalized(), Vec3::Zero());
  // A vector this short counts as having no direction and gives zero, like the zero vector itself.
  EXPECT_EQ(Vec3(1e-7f, 0, 0).Normalized(), Vec3::Zero());
  // The length 50 is cut to 5, a factor of 0.1. The shorter vector on the next line is left as it
  // is.
  EXPECT_TRUE(Near(Vec3::ClampMagnitude(Vec3(0, 30, 40), 5), Vec3(0, 3, 4)));
  EXPECT_EQ(Vec3::ClampMagnitude(Vec3(0, 3, 0), 5), Vec3(0, 3, 0));
}

TEST(MathVec3, InterpolationAndMoveTowards) {
  const Vec3 a(0, 0, 0), b(10, 20, -10);
  EXPECT_EQ(Vec3::Lerp(a, b, 0.5f), Vec3(5, 10, -5));
  // A factor of 3 is clamped to 1 and must give b exactly, while the unclamped form runs on past
  // it.
  EXPECT_EQ(Vec3::Lerp(a, b, 3), b);
  EXPECT_EQ(Vec3::LerpUnclamped(a, b, 2), Vec3(20, 40, -20));
  EXPECT_TRUE(Near(Vec3::MoveTowards(a, Vec3(0, 0, 10), 4), Vec3(0, 0, 4)));
  // The target is 3 away and the step 4, so the result is the target itself. The next line has no
  // distance to cover and must not divide by it.
  EXPECT_EQ(Vec3::MoveTowards(a, Vec3(0, 0, 3), 4), Vec3(0, 0, 3));
  EXPECT_EQ(Vec3::MoveTowards(b, b, 1), b);
}

TEST(MathVec3, ProjectionAndAngle) {
  const Vec3 v(3, 4, 5);
  // The length of the direction cancels out: a dot of 8 over a squared length of 4 gives 2, times
  // (0, 2, 0) is (0, 4, 0).
  EXPECT_TRUE(Near(Vec3::Project(v, Vec3(0, 2, 0)), Vec3(0, 4, 0)));
  EXPECT_TRUE(Near(Vec3::ProjectOnPlane(v, Vec3::Up()), Vec3(3, 0, 5)));
  EXPECT_EQ(Vec3::Project(v, Vec3::Zero()), Vec3::Zero());
  EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90, 1e-4f);
  EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3(0, 0, -3)), 180, 1e-4f);
  // The tolerance is wider here because the arc cosine is steep near 1, where a tiny rounding
  // error becomes a visible angle.
  EXPECT_NEAR(Vec3::Angle(Vec3(1, 1, 0), Vec3(2, 2, 0)), 0, 1e-2f);  // dot may round above 1
  // A zero vector has no direction, and the angle is defined as 0 instead of NaN.
  EXPECT_EQ(Vec3::Angle(Vec3::Zero(), Vec3::Up()), 0);
}

TEST(MathVec2, MirrorsVec3) {
  EXPECT_FLOAT_EQ(Vec2(3, 4).Magnitude(), 5);
  EXPECT_EQ(Vec2::Zero().Normalized(), Vec2::Zero());
  EXPECT_TRUE(Near(Vec2(0, -7).Normalized(), Vec2::Down()));
  EXPECT_EQ(Vec2::Lerp(Vec2(0, 0), Vec2(2, 4), 0.5f), Vec2(1, 2));
  // The distance is 10 and the step 5, so the result is halfway.
  EXPECT_TRUE(Near(Vec2::MoveTowards(Vec2(0, 0), Vec2(6, 8), 5), Vec2(3, 4)));
  EXPECT_TRUE(Near(Vec2::ClampMagnitude(Vec2(6, 8), 5), Vec2(3, 4)));
  EXPECT_NEAR(Vec2::Angle(Vec2::Right(), Vec2::Up()), 90, 1e-4f);
  EXPECT_EQ(Vec2::Dot(Vec2(1, 2), Vec2(3, 4)), 11);
  EXPECT_EQ(Vec2::Scale(Vec2(1, 2), Vec2(3, 4)), Vec2(3, 8));
  EXPECT_EQ(Vec2::Max(Vec2(1, 5), Vec2(3, 4)), Vec2(3, 5));
  EXPECT_EQ(Vec2::Min(Vec2(1, 5), Vec2(3, 4)), Vec2(1, 4));
}

}  // namespace
}  // namespace brimhold
