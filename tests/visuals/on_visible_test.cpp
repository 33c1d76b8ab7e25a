/*
 * Checks that a component switches a list of other behaviours on and off with the visibility
 * reported to it. The body is a child object, while the player's record and damage handler sit on
 * its root, and both influence the outcome. Setup takes some frames, so each test runs frames
 * before it judges the result.
 */
#include "visuals/on_visible.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "damage/player_damage_handler.h"
#include "match/player_stats.h"
#include "platform/engine/game_object.h"

namespace brimhold::testing {
namespace {

// A remote player's body part whose costly behaviour follows what the cameras see.
class OnVisibleTest : public EngineTest {
protected:
  // Without stats the root has neither record nor handler, and handler_ stays null.
  OnVisible* Body(bool withStats) {
    root_ = GameObject::Create("player");
    if (withStats) {
      root_->AddComponent<PlayerStats>()->Register(4, false, Team::None);
      handler_ = root_->AddComponent<damage::PlayerDamageHandler>();
    }
    GameObject* remote = GameObject::Create("RemoteRoot", &root_->transform());
    costly_ = remote->AddComponent<Marker>();
    auto* onVisible = remote->AddComponent<OnVisible>();
    // Only behaviours listed here are switched; the marker stands for an expensive one.
    onVisible->affectedScripts.emplace_back(costly_);
    return onVisible;
  }

  GameObject* root_ = nullptr;
  damage::PlayerDamageHandler* handler_ = nullptr;
  Marker* costly_ = nullptr;
};

TEST_F(OnVisibleTest, OffScreenBodiesStopTheirBehavioursOnceSetUp) {
  OnVisible* onVisible = Body(true);
  // Setup falls somewhere after frame 5 and by frame 15, which is why other tests run 15 frames
  // first.
  Frames(5);
  EXPECT_TRUE(costly_->enabled());  // not yet set up
  Frames(10);
  EXPECT_FALSE(costly_->enabled());  // no view has seen it
  onVisible->SetVisible(true);
  EXPECT_TRUE(costly_->enabled());
  onVisible->SetVisible(false);
  EXPECT_FALSE(costly_->enabled());
}

TEST_F(OnVisibleTest, ARagdolledBodyIsNotSwitchedBackOn) {
  OnVisible* onVisible = Body(true);
  Frames(15);
  // The body is off screen when it dies, so its behaviour is already disabled. Becoming visible
  // must not undo that while it is ragdolled.
  handler_->Die(7, false, 0);
  ASSERT_TRUE(handler_->Ragdolled());
  onVisible->SetVisible(true);
  EXPECT_FALSE(costly_->enabled());
}

TEST_F(OnVisibleTest, WithoutAPlayerRecordItSwitchesItselfOff) {
  OnVisible* onVisible = Body(false);
  Frames(15);
  EXPECT_FALSE(onVisible->enabled());
  // Giving up leaves the listed behaviours as they were.
  EXPECT_TRUE(costly_->enabled());
}

}  // namespace
}  // namespace brimhold::testing
