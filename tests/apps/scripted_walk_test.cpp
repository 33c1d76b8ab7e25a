/*
 * Checks the turn, in degrees, that an eye at the origin still has to make to face a point. Each
 * row gives the current yaw and pitch, the point and the expected remainder.
 */
#include "scripted_walk.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

TEST(ScriptedAim, TheTurnLeftTowardAPoint) {
  const struct {
    const char* what;
    float eyeYaw, eyePitch;
    Vec3 point;
    float yaw, pitch;
  } rows[] = {{"straight ahead", 0, 0, {0, 0, 10}, 0, 0},
              {"to the right", 0, 0, {10, 0, 0}, 90, 0},
              {"behind, turning the short way", 90, 0, {0, 0, -10}, 90, 0},
              {"below", 0, 0, {0, -10, 10}, 0, 45},
              {"above while looking down", 0, 30, {0, 10, 10}, 0, -75}};
  // Positive pitch looks down: a point 45 degrees up lies at -45, so an eye at 30 has -75 left to
  // turn.
  for (const auto& row : rows) {
    const AimError error = AimErrorTowards({}, row.eyeYaw, row.eyePitch, row.point);
    EXPECT_NEAR(error.yaw, row.yaw, 1e-3f) << row.what;
    EXPECT_NEAR(error.pitch, row.pitch, 1e-3f) << row.what;
  }
}

}  // namespace
}  // namespace brimhold
