/*
 * Covers the two helpers that move a bot along a path: PathFollower, which hands out the next
 * corner and turns it into move axes through AxesToward, and StuckWatch, which proposes a way out
 * when the position hardly changes. Both keep state between calls, so the order of the steps in
 * each test matters.
 */
#include <gtest/gtest.h>

#include "bots/path_follower.h"
#include "bots/stuck_watch.h"

namespace brimhold {
namespace {

TEST(PathFollower, PassesEachCornerOnce) {
  PathFollower path;
  EXPECT_FALSE(path.Next({}));
  path.Follow({{0, 0, 5}, {5, 1, 5}, {5, 1, 10}});
  EXPECT_EQ(path.Next({0, 0, 0})->z, 5);
  EXPECT_EQ(path.Next({0, 0, 4.5f})->x, 5);  // the first corner is within reach
  EXPECT_EQ(path.Next({5, 1, 5})->z, 10);
  EXPECT_EQ(path.Next({0, 0, 0})->z, 10);  // no going back to passed corners
  // About 0.28 m from the last corner, so it counts as reached: Next turns empty, while Goal still
  // returns that corner.
  EXPECT_FALSE(path.Next({5, 1.2f, 9.8f}));
  EXPECT_TRUE(path.Arrived());
  EXPECT_EQ(path.Goal()->z, 10);
}

TEST(PathFollower, ACornerAboveIsNotReachedFromBelow) {
  PathFollower path;
  path.Follow({{0, 4, 0}});
  // Both positions are right below the corner, so height alone decides: 4 m off is too far, 0.1 m
  // is near enough.
  EXPECT_TRUE(path.Next({0, 0, 0}));  // under the deck, not on it
  EXPECT_FALSE(path.Next({0, 3.9f, 0}));
}

TEST(PathFollower, AxesTowardAPoint) {
  const struct {
    float yaw;
    // Points are in world space and the axes relative to the yaw: at yaw 90 the bot faces +x, so a
    // point at +z lies to its left and right is -1.
    Vec3 point;
    float right, forward;
  } rows[] = {{0, {0, 0, 5}, 0, 1},
              {0, {5, 0, 0}, 1, 0},
              {90, {5, 0, 0}, 0, 1},
              {90, {0, 0, 5}, -1, 0},
              {180, {0, 0, 5}, 0, -1}};
  for (const auto& row : rows) {
    const MoveAxes axes = AxesToward({}, row.yaw, row.point);
    EXPECT_NEAR(axes.right, row.right, 1e-4f) << row.yaw;
    EXPECT_NEAR(axes.forward, row.forward, 1e-4f) << row.yaw;
  }
}

TEST(StuckWatch, JumpsThenStrafesThenRepaths) {
  StuckWatch watch;
  const float dt = 0.1f;
  std::vector<Unstick> tried;
  // 6.5 seconds in which the bot creeps just 0.64 m, long enough for all three remedies and the
  // start of a second round with Jump.
  for (int i = 0; i < 65; ++i)
    if (const Unstick step = watch.Note({0.01f * i, 0, 0}, dt); step != Unstick::None) tried.push_back(step);
  EXPECT_EQ(tried, (std::vector<Unstick>{Unstick::Jump, Unstick::Strafe, Unstick::Repath, Unstick::Jump}));

  StuckWatch moving;
  // Half a metre per 0.1 s step is 5 m/s, which must not count as stuck.
  for (int i = 0; i < 60; ++i) EXPECT_EQ(moving.Note({0.5f * i, 0, 0}, dt), Unstick::None);
}

}  // namespace
}  // namespace brimhold
