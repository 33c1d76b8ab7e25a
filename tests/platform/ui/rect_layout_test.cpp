/*
 * Checks how anchors, pivot, offset and size become a screen rectangle, and which scale factor a
 * canvas picks for a screen. Both main tests walk a table of cases and trace the row's name, so a
 * failure tells which row broke. Coordinates run down from the top left, so the anchor {0, 1} is
 * the bottom-left corner.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_layout.h"

namespace brimhold {
namespace {

struct LayoutCase {
  const char* what;
  Vec2 screen;
  RectLayout layout;
  // Multiplies offsets and sizes but not anchors, which are fractions of the parent rectangle.
  float scale;
  UiRect expected;
};

TEST(RectLayout, AnchorsPivotsAndOffsetsHoldOnEveryScreen) {
  const Vec2 phone{2340, 1080}, tablet{2048, 1536}, desktop{1280, 720};
  // Pinned uses the anchor as pivot too: at the bottom left, y is 1080 - 20 - 300 = 760. With the
  // anchors apart, size is added to the span between them, so -40 turns a width of 2048 into 2008,
  // and the centred pivot splits that into margins of 20.
  const LayoutCase cases[] = {
      {"centred box", desktop, RectLayout::Pinned({0.5f, 0.5f}, {200, 100}), 1, {540, 310, 200, 100}},
      {"bottom-left corner on a phone",
       phone,
       RectLayout::Pinned({0, 1}, {300, 300}, {20, -20}),
       1,
       {20, 760, 300, 300}},
      {"bottom-right at scale 2 on a tablet", tablet, RectLayout::Pinned({1, 1}, {100, 50}), 2, {1848, 1436, 200, 100}},
      {"top-right, pivot at its centre",
       phone,
       {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 100}, {80, 40}},
       1.5f,
       {2340 - 150 - 60, 150 - 30, 120, 60}},
      {"stretched with margins", tablet, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, 1, {20, 20, 2008, 1496}},
      {"stretched across the top band", phone, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}}, 1, {0, 10, 2340, 80}},
      {"left half", desktop, {{0, 0}, {0.5f, 1}, {0, 0}, {}, {}}, 1, {0, 0, 640, 720}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const UiRect r = c.layout.Resolve({0, 0, c.screen.x, c.screen.y}, c.scale);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
}

TEST(RectLayout, ChildrenFollowTheirParent) {
  // The parent sits at 1920 - 400 = 1520 and 1080 - 200 = 880; the child adds its offset of 10 to
  // each.
  const UiRect parent = RectLayout::Pinned({1, 1}, {400, 200}).Resolve({0, 0, 1920, 1080}, 1);
  const UiRect child = RectLayout::Pinned({0, 0}, {50, 50}, {10, 10}).Resolve(parent, 1);
  EXPECT_EQ(parent, (UiRect{1520, 880, 400, 200}));
  EXPECT_EQ(child, (UiRect{1530, 890, 50, 50}));
}

struct ScaleCase {
  const char* what;
  Vec2 screen;
  // 0 follows the width, 1 follows the height, and values between blend the two.
  float match;
  float dpi;
  float expected;
};

TEST(CanvasScaler, FitsTheReferenceByWidthHeightOrBoth) {
  // A 640x360 window alone would scale to a third, but a DPI of 2 raises that to 1. An empty
  // screen also gives 1, so the factor never becomes zero there.
  const ScaleCase cases[] = {
      {"reference screen", {1920, 1080}, 0.5f, 1, 1},
      {"19.5:9 phone by height", {2340, 1080}, 1, 1, 1},
      {"19.5:9 phone by width", {2340, 1080}, 0, 1, 2340.0f / 1920},
      {"4:3 tablet by height", {2048, 1536}, 1, 1, 1536.0f / 1080},
      {"half-size window, balanced", {960, 540}, 0.5f, 1, 0.5f},
      {"small window on a high-DPI screen keeps a readable floor", {640, 360}, 0.5f, 2, 1},
      {"nonsense DPI is ignored", {960, 540}, 0.5f, std::numeric_limits<float>::quiet_NaN(), 0.5f},
      {"empty screen", {0, 0}, 0.5f, 1, 1},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactor(c.screen, c.dpi), c.expected, 1e-4f);
  }
}

TEST(CanvasScaler, BalancedMatchSitsBetweenWidthAndHeight) {
  CanvasScaler scaler;
  const float wide = scaler.ScaleFactor({2340, 1080}, 1);
  EXPECT_GT(wide, 1.0f);
  EXPECT_LT(wide, 2340.0f / 1920);
}

}  // namespace
}  // namespace brimhold
