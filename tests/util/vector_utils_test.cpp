/*
 * Checks distance, comparison and angle helpers for vectors, and the screen diagonal in inches,
 * with emphasis on inputs where a plain formula would give a wrong sign, NaN or a useless size.
 */
#include "util/vector_utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "util/screen_size.h"

namespace brimhold::utility {
namespace {

TEST(VectorUtils, DistanceXYIgnoresHeight) { EXPECT_FLOAT_EQ(DistanceXY({0, 0, 5}, {3, 4, -5}), 5); }

TEST(VectorUtils, ApproximatelyIsRelativeToTheComponents) {
  EXPECT_TRUE(Approximately({1, 2, 3}, {1, 2, 3.000001f}));
  // The allowed difference grows with the size of the numbers: 0.005 passes at 10000, while 0.001
  // fails at 3 and even 1e-7 fails against zero.
  EXPECT_TRUE(Approximately({10000, 0, 0}, {10000.005f, 0, 0}));
  EXPECT_FALSE(Approximately({1, 2, 3}, {1, 2, 3.001f}));
  EXPECT_FALSE(Approximately({0, 0, 0}, {0, 1e-7f, 0}));
}

// Only angles above 180 have 360 taken off, so 190 becomes -170 and 180 itself stays.
TEST(VectorUtils, SignedMapsAnglesAbove180) { EXPECT_EQ(Signed({190, 180, 359}), (Vec3{-170, 180, -1})); }

TEST(VectorUtils, AngleAroundAxisIsSignedAndIgnoresTheAxisComponent) {
  const Vec3 up{0, 1, 0};
  EXPECT_NEAR(AngleAroundAxis({1, 0, 0}, {0, 0, 1}, up), -90, 1e-4);
  EXPECT_NEAR(AngleAroundAxis({1, 0, 0}, {0, 0, -1}, up), 90, 1e-4);
  // The parts along the axis, 5 and -3, drop out, which leaves the same two directions as in the
  // first check.
  EXPECT_NEAR(AngleAroundAxis({1, 5, 0}, {0, -3, 1}, up), -90, 1e-4);
  EXPECT_NEAR(AngleAroundAxis({2, 0, 0}, {-1, 0, 0}, {0, 2, 0}), 180, 1e-4);
  // A direction along the axis has no projection: no angle rather than NaN.
  EXPECT_EQ(AngleAroundAxis({0, 1, 0}, {1, 0, 0}, up), 0);
}

TEST(GetScreenSize, DiagonalInInchesWithASevenInchFallback) {
  // 300 by 400 pixels have a diagonal of 500, so 100 dpi gives 5 inches. The fallback of 7 applies
  // to a dpi that is zero, negative or NaN, and also to an implausibly small result such as 141 /
  // 441, about 0.3 inches.
  const struct {
    float width, height, dpi, inches;
  } cases[] = {
      {1920, 1080, 441, 4.9953f}, {300, 400, 100, 5},  {100, 100, 441, 7},
      {1920, 1080, 0, 7},         {1920, 1080, -1, 7}, {1920, 1080, NAN, 7},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(GetScreenSize(c.width, c.height, c.dpi), c.inches, 1e-3) << c.dpi;
  }
}

}  // namespace
}  // namespace brimhold::utility
