/*
 * Drives the list of a player's recent scoring actions and reads the text it shows. The manager
 * writes into a text widget and switches a marker beside it, both handed over by SetPanel before
 * anything is added. Entries expire as frames run on the engine's clock, and a round phase event
 * clears them all at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "match/event_handler.h"
#include "menu/ui_activity_manager.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/ui/ui_system.h"

namespace brimhold {
namespace {

class ActivityList : public testing::EngineTest {
protected:
  ActivityList() {
    manager = GameObject::Create("Activity")->AddComponent<UIActivityManager>();
    UiCanvas& canvas = ui.AddCanvas("Controls");
    list = &canvas.root().Add<UiText>("LocalKillFeed");
    marker = &canvas.root().Add<UiWidget>("KillFeedMarker");
    manager->SetPanel(list, marker);
  }
  // Adding a half rounds to the nearest frame, since a quotient just under a whole number would
  // otherwise lose one.
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  UiSystem ui{std::make_unique<FixedMetrics>()};
  UIActivityManager* manager;
  UiText* list;
  UiWidget* marker;
};

TEST_F(ActivityList, EntriesShowNewestLastForFiveSeconds) {
  EXPECT_EQ(UIActivityManager::m_Instance(), manager);
  manager->AddKill();
  Seconds(1);
  manager->AddHeadShot();
  // A headshot adds two entries, its own bonus and the kill, and each entry is preceded by a line
  // break.
  EXPECT_EQ(list->text(), "\n100 - Enemy Killed\n10 - Headshot\n100 - Enemy Killed");
  EXPECT_TRUE(manager->pulsing());
  EXPECT_TRUE(marker->active);
  // This is 5.5 s after the first kill, which has expired, and 4.5 s after the headshot pair,
  // which has not. The next wait takes the pair to 6 s.
  Seconds(4.5);
  EXPECT_EQ(list->text(), "\n10 - Headshot\n100 - Enemy Killed");
  Seconds(1.5);
  EXPECT_EQ(list->text(), "");
  EXPECT_FALSE(manager->pulsing());
  Seconds(0.2);
  EXPECT_FALSE(marker->active);
}

TEST_F(ActivityList, AtMostFiveShowAndARoundPhaseClearsThem) {
  // Four flags and the headshot's two entries make six, one more than the list holds. The oldest
  // flag drops out, and the front is then the second one.
  for (int i = 0; i < 4; ++i) manager->AddFlagCaptured();
  manager->AddHeadShot();
  EXPECT_EQ(manager->entries().size(), UIActivityManager::MaxKillListSize);
  EXPECT_EQ(manager->entries().front().first, "200 - Flag Captured");
  // No frame runs between the event and the checks: the entries and the marker go at once.
  EventHandler::OnPhaseUpdate().Raise(RoundState{});
  EXPECT_TRUE(manager->entries().empty());
  EXPECT_FALSE(marker->active);
}

}  // namespace
}  // namespace brimhold
