/*
 * Checks how Camera turns a world point into pixels. The origin is the top left corner with y
 * growing downwards, and a point that cannot be projected gives an empty result. A table covers a
 * camera at the origin with several screen shapes, and a second test moves and turns the camera.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/render/camera.h"

namespace brimhold {
namespace {

// One row of the table; an empty expected value means the projection must be refused.
struct Projection {
  const char* what;
  float width, height;
  Vec3 point;
  std::optional<Vec2> expected;
};

// A camera at the origin looking along +z with a 90° vertical field of view: at distance d
// the screen spans ±d vertically and ±d·aspect sideways.
TEST(CameraTest, WorldToScreenByTable) {
  Camera camera;
  camera.fieldOfView = 90;
  // For "quarter up 4:3", 2.5 is half of the 5 seen above the centre, so y is 384 - 192 = 192. For
  // the point off the side, 10 / 5 = 2 half-widths gives 500 + 2 * 500 = 1500, unclamped.
  const Projection table[] = {
      {"centre", 1920, 1080, {0, 0, 5}, Vec2{960, 540}},
      {"top edge", 1920, 1080, {0, 5, 5}, Vec2{960, 0}},
      {"bottom edge", 1920, 1080, {0, -5, 5}, Vec2{960, 1080}},
      {"right edge 16:9", 1920, 1080, {5 * 16.0f / 9, 0, 5}, Vec2{1920, 540}},
      {"left edge 19.5:9", 2340, 1080, {-5 * 19.5f / 9, 0, 5}, Vec2{0, 540}},
      {"right edge 4:3", 1024, 768, {5 * 4.0f / 3, 0, 5}, Vec2{1024, 384}},
      {"quarter up 4:3", 1024, 768, {0, 2.5f, 5}, Vec2{512, 192}},
      {"off the side still projects", 1000, 1000, {10, 0, 5}, Vec2{1500, 500}},
      {"behind the camera", 1920, 1080, {0, 0, -5}, std::nullopt},
      {"beside the camera", 1920, 1080, {3, 0, 0}, std::nullopt},
      {"inside the near plane", 1920, 1080, {0, 0, 0.01f}, std::nullopt},
      {"no screen", 0, 0, {0, 0, 5}, std::nullopt},
  };
  for (const Projection& row : table) {
    SCOPED_TRACE(row.what);
    const std::optional<Vec2> got = camera.WorldToScreen(row.point, row.width, row.height);
    ASSERT_EQ(got.has_value(), row.expected.has_value());
    // Both are empty here, so there are no coordinates to compare.
    if (!got) continue;
    EXPECT_NEAR(got->x, row.expected->x, 0.5f);
    EXPECT_NEAR(got->y, row.expected->y, 0.5f);
  }
}

TEST(CameraTest, ATurnedAndMovedCameraProjectsInItsOwnAxes) {
  Camera camera;
  camera.position = {10, 2, 10};
  camera.rotation = Quat::Euler(0, 90, 0);  // looking along +x
  const auto ahead = camera.WorldToScreen({20, 2, 10}, 800, 600);
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->x, 400, 0.5f);
  EXPECT_NEAR(ahead->y, 300, 0.5f);
  // Its right is -z in the world.
  EXPECT_GT(camera.WorldToScreen({20, 2, 8}, 800, 600)->x, 400);
  // This point lies 10 behind the turned camera.
  EXPECT_FALSE(camera.WorldToScreen({0, 2, 10}, 800, 600));
}

}  // namespace
}  // namespace brimhold
