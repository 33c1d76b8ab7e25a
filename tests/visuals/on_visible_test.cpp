/*
 * Checks that a body's listed scripts are switched on and off with its visibility. The component
 * needs some frames to set itself up from the player's records on the root object; after that
 * SetVisible acts at once, except on a ragdolled body. Without those records it disables itself
 * and leaves the scripts running.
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
  // The component sits on a child while the stats and damage handler sit on the root, so it has to
  // find them through its parent.
  OnVisible* Body(bool withStats) {
    root = GameObject::Create("player");
    if (withStats) {
      root->AddComponent<PlayerStats>()->Register(4, false, Team::None);
      handler = root->AddComponent<damage::PlayerDamageHandler>();
    }
    GameObject* remote = GameObject::Create("RemoteRoot", &root->transform());
    costly = remote->AddComponent<Marker>();
    auto* onVisible = remote->AddComponent<OnVisible>();
    onVisible->affectedScripts.emplace_back(costly);
    return onVisible;
  }

  GameObject* root = nullptr;
  damage::PlayerDamageHandler* handler = nullptr;
  Marker* costly = nullptr;
};

TEST_F(OnVisibleTest, OffScreenBodiesStopTheirBehavioursOnceSetUp) {
  OnVisible* onVisible = Body(true);
  // Setup falls between the 5th and the 15th frame. The longer waits in the other tests make sure
  // it is over.
  Frames(5);
  EXPECT_TRUE(costly->enabled());  // not yet set up
  Frames(10);
  EXPECT_FALSE(costly->enabled());  // no view has seen it
  onVisible->SetVisible(true);
  EXPECT_TRUE(costly->enabled());
  onVisible->SetVisible(false);
  EXPECT_FALSE(costly->enabled());
}

TEST_F(OnVisibleTest, ARagdolledBodyIsNotSwitchedBackOn) {
  OnVisible* onVisible = Body(true);
  Frames(15);
  // Death turns the body into a ragdoll, and becoming visible afterwards must not undo what that
  // switched off.
  handler->Die(7, false, 0);
  ASSERT_TRUE(handler->Ragdolled());
  onVisible->SetVisible(true);
  EXPECT_FALSE(costly->enabled());
}

TEST_F(OnVisibleTest, WithoutAPlayerRecordItSwitchesItselfOff) {
  OnVisible* onVisible = Body(false);
  Frames(15);
  EXPECT_FALSE(onVisible->enabled());
  // Switching itself off must not hide the body's behaviour for good, so the script stays enabled.
  EXPECT_TRUE(costly->enabled());
}

}  // namespace
}  // namespace brimhold::testing
