/*
 * Polls the toggle at hand-picked times to pin down that a change is reported once, after its
 * delay has run out, and that a newer toggle replaces a waiting one while a reset drops it.
 */
#include "weapons/scope_overlay_toggle.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

TEST(ScopeOverlayToggle, AppliesOnceAfterTheAimTime) {
  ScopeOverlayToggle toggle;
  EXPECT_EQ(toggle.Poll(0.0f), std::nullopt);
  // Due at 1.0 + 0.25 = 1.25, between the polls at 1.2 and 1.3.
  toggle.OnAimToggle(1.0f, 0.25f, true);
  EXPECT_EQ(toggle.Poll(1.2f), std::nullopt);
  EXPECT_EQ(toggle.Poll(1.3f), true);
  EXPECT_EQ(toggle.Poll(2.0f), std::nullopt);
}

TEST(ScopeOverlayToggle, OnlyTheLastOfQuickTogglesApplies) {
  ScopeOverlayToggle toggle;
  toggle.OnAimToggle(1.0f, 0.25f, true);
  // Moves the due time to 1.1 + 0.25 = 1.35, between the polls at 1.3 and 1.4.
  toggle.OnAimToggle(1.1f, 0.25f, false);
  EXPECT_EQ(toggle.Poll(1.3f), std::nullopt);  // the first toggle's time has passed, not the last's
  EXPECT_EQ(toggle.Poll(1.4f), false);
  EXPECT_EQ(toggle.Poll(1.5f), std::nullopt);
}

TEST(ScopeOverlayToggle, ResetDropsAPendingChange) {
  ScopeOverlayToggle toggle;
  toggle.OnAimToggle(0.0f, 0.1f, true);
  toggle.Reset();
  EXPECT_EQ(toggle.Poll(1.0f), std::nullopt);
}

}  // namespace
}  // namespace brimhold
