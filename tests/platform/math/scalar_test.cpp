/*
 * Checks the scalar helpers at ordinary values and at the edges where a naive formula would divide
 * by zero, overshoot or pick the wrong sign. Most expectations are small sums that can be redone
 * by hand; the noise function is instead checked for its properties over many samples.
 */
#include "platform/math/scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brimhold {
namespace {

TEST(MathScalar, ClampTakesItsTypeFromTheValue) {
  // The bounds are ints and the value a float. Were the type taken from the bounds, a fractional
  // value would lose its fraction.
  EXPECT_EQ(Clamp(1.5f, 0, 1), 1.0f);
  EXPECT_EQ(Clamp(-3, 0, 10), 0);
  EXPECT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Clamp01(-0.5f), 0.0f);
}

TEST(MathScalar, InterpolationClampsUnlessUnclamped) {
  EXPECT_FLOAT_EQ(Lerp(10, 20, 0.25f), 12.5f);
  EXPECT_FLOAT_EQ(Lerp(10, 20, 2), 20);
  EXPECT_FLOAT_EQ(Lerp(10, 20, -1), 10);
  EXPECT_FLOAT_EQ(LerpUnclamped(10, 20, 2), 30);
  EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5);
  // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625 for t = 0.25.
  EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.25f), 10 * 0.15625f);
  EXPECT_FLOAT_EQ(SmoothStep(0, 10, 3), 10);
}

TEST(MathScalar, InverseLerp) {
  struct Case {
    // A descending range works too: (7.5 - 10) / (0 - 10) = 0.25.
    float a, b, value, expected;
  } cases[] = {
      {0, 10, 5, 0.5f}, {10, 0, 7.5f, 0.25f}, {0, 10, 20, 1},
      {0, 10, -5, 0},   {3, 3, 3, 0},         {3, 3, 100, 0},  // no range: 0, never NaN
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(InverseLerp(c.a, c.b, c.value), c.expected) << c.a << " " << c.b << " " << c.value;
}

TEST(MathScalar, DeltaAngleIsTheShortestSignedTurn) {
  struct Case {
    // Whole turns drop out, so 540 counts as 180. Exactly half a turn comes out as +180 here, and
    // 350 to 10 is 20 because it crosses zero.
    float current, target, expected;
  } cases[] = {
      {0, 90, 90},   {90, 0, -90},   {350, 10, 20},   {10, 350, -20}, {0, 180, 180},
      {0, 540, 180}, {-720, 30, 30}, {170, -170, 20}, {0, 0, 0},      {1080, 1079, -1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-3f) << c.current << " -> " << c.target;
}

TEST(MathScalar, RepeatAndPingPong) {
  EXPECT_FLOAT_EQ(Repeat(370, 360), 10);
  // A negative value wraps up into the range, -30 + 360 = 330, where std::fmod would keep the
  // sign.
  EXPECT_FLOAT_EQ(Repeat(-30, 360), 330);
  EXPECT_FLOAT_EQ(Repeat(5, 0), 0);  // no length: 0, never NaN
  // The value climbs to 2 and comes back with a period of 4: 3 gives 4 - 3 = 1, and 5 gives 5 - 4
  // = 1.
  EXPECT_FLOAT_EQ(PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(PingPong(5, 2), 1);
  EXPECT_FLOAT_EQ(PingPong(1, 2), 1);
  EXPECT_FLOAT_EQ(PingPong(1, 0), 0);
}

TEST(MathScalar, MoveTowardsNeverOvershoots) {
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
  // One unit is left and the step is 3, so the result stops at the target.
  EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
}

TEST(MathScalar, SignAndApproximately) {
  EXPECT_EQ(Sign(-0.1f), -1);
  // Zero counts as positive, so the result can be used as a factor without wiping out the product.
  EXPECT_EQ(Sign(0), 1);
  EXPECT_EQ(Sign(2), 1);
  EXPECT_TRUE(Approximately(3.35f, 3.35f + 1e-7f));
  EXPECT_FALSE(Approximately(3.35f, 3.351f));
  EXPECT_TRUE(Approximately(0, 0));
  EXPECT_FALSE(Approximately(0, 1e-6f));
}

TEST(MathScalar, PerlinNoiseIsDeterministicSmoothAndInRange) {
  float lowest = 1, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    // The samples run from negative to positive coordinates and fall mostly between lattice
    // points.
    const float x = i * 0.173f - 150, y = i * 0.091f - 80;
    const float n = PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    ASSERT_EQ(n, PerlinNoise(x, y));
    EXPECT_NEAR(PerlinNoise(x + 1e-3f, y), n, 0.01f);  // no jumps
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
  }
  EXPECT_LT(lowest, 0.3f);  // it really varies
  EXPECT_GT(highest, 0.7f);
  // At whole coordinates the noise sits at the middle of its range, and NaN is given the same
  // value.
  EXPECT_FLOAT_EQ(PerlinNoise(3, 7), 0.5f);  // lattice points
  EXPECT_FLOAT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 0), 0.5f);
  // These coordinates are far beyond any int, so just the range of the result is checked.
  const float far = PerlinNoise(1e30f, -1e30f);
  EXPECT_TRUE(far >= 0 && far <= 1);
}

}  // namespace
}  // namespace brimhold
