/*
 * Drives the activity list through simulated frames and checks the text it renders, how long
 * entries last and how many fit. The fixture gives the manager a text and a marker on a canvas;
 * the tests then add entries, let frames pass and read both back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hud/ui_activity_manager.h"
#include "match/event_handler.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/ui/ui_system.h"

namespace brimhold {
namespace {

class ActivityList : public testing::EngineTest {
protected:
  ActivityList() {
    manager_ = GameObject::Create("Activity")->AddComponent<UIActivityManager>();
    UiCanvas& canvas = ui_.AddCanvas("Controls");
    list_ = &canvas.root().Add<UiText>("LocalKillFeed");
    marker_ = &canvas.root().Add<UiWidget>("KillFeedMarker");
    manager_->SetPanel(list_, marker_);
  }
  // Rounds to the nearest whole frame, since a plain cast would lose a frame whenever the division
  // lands just below a whole number.
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  UiSystem ui_{std::make_unique<FixedMetrics>()};
  UIActivityManager* manager_;
  UiText* list_;
  UiWidget* marker_;
};

TEST_F(ActivityList, EntriesShowNewestLastForFiveSeconds) {
  EXPECT_EQ(UIActivityManager::Instance(), manager_);
  manager_->AddKill();
  Seconds(1);
  // A headshot adds two entries, its own and the kill's. At 5.5 s the first kill has expired,
  // while these two are 4.5 s old.
  manager_->AddHeadShot();
  EXPECT_EQ(list_->text(), "\n100 - Enemy Killed\n10 - Headshot\n100 - Enemy Killed");
  EXPECT_TRUE(manager_->pulsing());
  EXPECT_TRUE(marker_->active);
  Seconds(4.5);
  EXPECT_EQ(list_->text(), "\n10 - Headshot\n100 - Enemy Killed");
  Seconds(1.5);
  EXPECT_EQ(list_->text(), "");
  EXPECT_FALSE(manager_->pulsing());
  Seconds(0.2);
  EXPECT_FALSE(marker_->active);
}

TEST_F(ActivityList, AtMostFiveShowAndARoundPhaseClearsThem) {
  // Four flags and the headshot's two lines make six, so the oldest flag drops out and another
  // flag is in front.
  for (int i = 0; i < 4; ++i) manager_->AddFlagCaptured();
  manager_->AddHeadShot();
  EXPECT_EQ(manager_->entries().size(), UIActivityManager::MaxKillListSize);
  EXPECT_EQ(manager_->entries().front().first, "200 - Flag Captured");
  EventHandler::OnPhaseUpdate().Raise(RoundState{});
  EXPECT_TRUE(manager_->entries().empty());
  EXPECT_FALSE(marker_->active);
}

}  // namespace
}  // namespace brimhold
