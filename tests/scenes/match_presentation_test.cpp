#include <gtest/gtest.h>

#include "../match/offline_match_fixture.h"
#include "controls/touch_helper.h"
#include "hud/match_hud.h"
#include "platform/engine/object_registry.h"
#include "util/utility_ui.h"
#include "visuals/player_animation.h"

namespace brimhold::testing {
namespace {

// The same match with and without the windowed game's presentation: the headless client
// (the bots', the room server's) deploys and plays alike, with no HUD, touch controls or
// animated bodies in its scene.
class MatchPresentation : public OfflineMatch, public ::testing::WithParamInterface<bool> {
protected:
  MatchPresentation() { windowed_ = GetParam(); }
};

TEST_P(MatchPresentation, OnlyTheWindowedClientAddsTheHudTheControlsAndTheAnimatedBodies) {
  EnterRoom();
  Deploy();
  ASSERT_EQ(manager_->State, LocalPlayerState::PLAYING);
  EXPECT_EQ(FindObjectOfType<MatchHud>() != nullptr, windowed_);
  EXPECT_EQ(FindObjectOfType<TouchHelper>() != nullptr, windowed_);
  EXPECT_EQ(manager_->Player->GetComponentInChildren<PlayerAnimation>(true) != nullptr, windowed_);
}

TEST_P(MatchPresentation, LoadingFadesEndAndNoticesWaitForTheirAnswerEitherWay) {
  int faded = 0;
  UtilityUI::FadeToLoading([&] { ++faded; });
  EXPECT_EQ(faded, 1);  // no frames drawn yet, or none ever
  int answered = 0;
  UtilityUI::ShowConfirm(
      "sure?", [&] { answered += 1; }, [&] { answered += 10; });
  UtilityUI::ShowNotification("done", [&] { answered += 100; });
  ASSERT_EQ(UtilityUI::Pending().size(), 2u);
  EXPECT_TRUE(UtilityUI::Pending().front().confirmDeny);
  EXPECT_TRUE(UtilityUI::ShowingAnyDialogs());
  EXPECT_TRUE(UtilityUI::Answer(false));
  EXPECT_TRUE(UtilityUI::Answer(false));  // a plain notice has one answer
  EXPECT_FALSE(UtilityUI::Answer(true));
  EXPECT_EQ(answered, 110);
  EXPECT_FALSE(UtilityUI::ShowingAnyDialogs());
}

INSTANTIATE_TEST_SUITE_P(WindowedAndHeadless, MatchPresentation, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Windowed" : "Headless";
                         });

}  // namespace
}  // namespace brimhold::testing
