/*
 * Checks two decisions behind a bot's throw: whether a target is worth an explosive, and how
 * steeply to throw it. Both are plain functions of their arguments, so the tests need no map or
 * player.
 */
#include <gtest/gtest.h>

#include "bots/explosive_use.h"

namespace brimhold {
namespace {

TEST(BotExplosives, DrawnForAGroupOrAFlagCarrierInReachOnly) {
  const struct {
    const char* what;
    bool ammo;
    // Distance, number of enemies, and whether a flag carrier is among them. The distance limits
    // come first: three enemies with a carrier are still refused beyond ExplosiveReachMax.
    std::optional<ExplosiveTarget> target;
    bool wanted;
  } cases[] = {
      {"a group in reach", true, ExplosiveTarget{20, 2, false}, true},
      {"a flag carrier alone", true, ExplosiveTarget{20, 1, true}, true},
      {"one enemy alone", true, ExplosiveTarget{20, 1, false}, false},
      {"too close: the blast would reach the thrower", true, ExplosiveTarget{8, 3, false}, false},
      {"at the nearest reach", true, ExplosiveTarget{ExplosiveReachMin, 2, false}, true},
      {"too far", true, ExplosiveTarget{ExplosiveReachMax + 1, 3, true}, false},
      {"nothing left to throw", false, ExplosiveTarget{20, 3, true}, false},
      {"nobody to fight", true, std::nullopt, false},
  };
  for (const auto& c : cases) EXPECT_EQ(WantsExplosive(c.ammo, c.target), c.wanted) << c.what;
}

TEST(BotExplosives, TheLoftLandsTheArcAtTheDistance) {
  // Without speed or distance there is no arc to solve, and the result is a flat 0.
  EXPECT_EQ(LoftDegrees(20, 0), 0);
  EXPECT_EQ(LoftDegrees(0, 30), 0);
  // Range of a throw at speed v and angle a: v^2 sin(2a) / g.
  for (const float distance : {5.0f, 20.0f, 60.0f}) {
    // Puts the angle back into the range formula. For 20 m at 30 m/s, sin(2a) = 20 * 9.81 / 900 =
    // 0.218, so a is about 6.3 degrees. The reach ends at 900 / 9.81, about 91.7 m.
    const float a = LoftDegrees(distance, 30) / 57.2957795f;
    EXPECT_NEAR(30 * 30 * std::sin(2 * a) / 9.81f, distance, 0.01f) << distance;
  }
  EXPECT_NEAR(LoftDegrees(500, 30), 45, 1e-4f);  // beyond reach: the farthest arc
}

}  // namespace
}  // namespace brimhold
