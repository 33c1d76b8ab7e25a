#include <gtest/gtest.h>

#include <limits>

#include "damage/explosion_damage.h"

namespace brimhold::testing {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(ExplosionDamage, FallsOffLinearlyToHalfAPointAtTheRadiusAndNeverHeals) {
  struct Case {
    float damage, radius, distance, expected;
  };
  // Within the radius the damage is damage * (1 - distance / radius), but at least 0.5: at 2 of
  // 8.5 that is 100 * 0.7647 = 76.47. An explosion of 0.2 at 8 would be raised to 0.5 by that
  // floor, so it is capped at its own 0.2.
  for (const Case& c : {
           Case{100, 8.5f, 0, 100},
           Case{100, 8.5f, 2, 76.47f},
           Case{100, 8.5f, 8.4f, 1.18f},
           Case{100, 8.5f, 8.5f, 0.5f},
           Case{100, 8.5f, 8.6f, 0},
           Case{100, 8.5f, -1, 100},   // a distance is never below 0
           Case{0.2f, 8.5f, 8, 0.2f},  // never more than the explosion carries
           Case{100, 0, 0, 0},         // no radius: nothing, and no division by it
           Case{100, -3, 1, 0},
           Case{100, Inf, 1, 0},
           Case{100, NaN, 1, 0},
           Case{-50, 8.5f, 1, 0},  // never healing
           Case{NaN, 8.5f, 1, 0},
           Case{100, 8.5f, NaN, 0},
       }) {
    EXPECT_NEAR(ExplosionDamageAt(c.damage, c.radius, c.distance), c.expected, 0.005f)
        << c.damage << " " << c.radius << " " << c.distance;
  }
}

}  // namespace
}  // namespace brimhold::testing
