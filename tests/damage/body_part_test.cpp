/*
 * Follows a hit from a hit box on the shooter's copy of a player to the damage event, health and
 * screen effects on the victim's client. Each test picks a viewer and a player, finds the copy
 * through the match fixture and calls it inside With, so that the right client's singletons are in
 * use. Results that cross the server are awaited with FramesUntil; local ones are read straight
 * away. The last tests switch a copy between limp and standing and check its layers, animation and
 * weapon.
 */
#include <gtest/gtest.h>

#include <string>

#include "damage/body_part.h"
#include "damage/body_part_manager.h"
#include "damage_match_fixture.h"
#include "hud/crosshair.h"
#include "hud/local_damage_ui.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/components/rigidbody.h"
#include "rules/event_codes.h"
#include "scenes/player_body.h"

namespace brimhold::testing {
namespace {

class BodyParts : public DamageMatch {
protected:
  // The hit box of that region on the viewer's copy of the player.
  BodyPart* Part(TestClient& viewer, TestClient& player, std::string_view region) {
    damage::PlayerDamageHandler* copy = Copy(viewer, player);
    if (!copy) return nullptr;
    // A region is found by the name of its game object; null means that the copy or the region is
    // absent.
    for (BodyPart* part : copy->gameObject().GetComponentsInChildren<BodyPart>())
      if (part->gameObject().name == region) return part;
    return nullptr;
  }

  // Searches from the newest event back. The result refers into the victim's recorder, or to a
  // shared empty value when no damage has arrived, so use it before running more frames.
  const Value& LastDamage(TestClient& victim) {
    static const Value none;
    for (auto it = victim.recorder.events.rbegin(); it != victim.recorder.events.rend(); ++it)
      if (it->code == EventCodes::Damage) return it->payload;
    return none;
  }
};

TEST_F(BodyParts, EachRegionScalesTheDamageAndOnlyTheHeadMarksAHeadshot) {
  const Vec3 origin{4, 5, 6};
  for (const BodyRegion& region : PlayerBodyRegions) {
    SCOPED_TRACE(std::string(region.name));
    BodyPart* part = Part(*a_, *b_, region.name);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->gameObject().tag, "BodyPart");
    // Counted before the hit, so that the wait below ends on this region's event and not on one
    // from an earlier pass.
    const int before = EventsReceived(*b_, EventCodes::Damage);
    a_->With([&](NetworkService&) {
      part->Damage(40, 7, origin, Vec3{});
      return 0;
    });
    ASSERT_TRUE(FramesUntil([&] { return EventsReceived(*b_, EventCodes::Damage) > before; }));
    // The payload carries the scaled amount, the number and origin given to Damage, and the
    // headshot flag. For the head 40 becomes 80, which leaves 20 health.
    const ValueArray expected{Value(40 * region.multiplier), Value(std::int32_t{7}), Value(origin),
                              Value(region.partOfHead)};
    EXPECT_EQ(LastDamage(*b_), Value(expected));
    EXPECT_EQ(Health(*b_, *b_), 100 - 40 * region.multiplier);
    b_->With([](NetworkService&) {
      // Healing stops at 100, so each region starts from full health and the hits never add up to
      // a death.
      DamageManager::Instance()->HealLocalPlayer(100);
      return 0;
    });
    ASSERT_TRUE(FramesUntil([&] { return Health(*a_, *b_) == 100; }));  // the shooter's copy heals by the stream
  }
  EXPECT_EQ(PlayerBodyRegions.front().name, "Head");
  EXPECT_EQ(Part(*a_, *b_, "Head")->Scaled(40), 80);
}

TEST_F(BodyParts, AHitOnAPlayerAlreadyDeadHereDoesNothing) {
  const int before = EventsReceived(*b_, EventCodes::Damage);
  Hit(*a_, *b_, 100);
  BodyPart* chest = Part(*a_, *b_, "Chest");
  a_->With([&](NetworkService&) {
    // No frames are run after the hit of 100, so the shooter's copy has to count as dead from that
    // hit alone, before the server's answer.
    chest->Damage(40, 7, Vec3{}, Vec3{});
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  // Gives a wrongly sent second event time to arrive before the count.
  Frames(20);
  EXPECT_EQ(EventsReceived(*b_, EventCodes::Damage), before + 1);  // the killing hit only
}

TEST_F(BodyParts, OnlyAHitOnAHitBoxFlashesTheShootersHitMarker) {
  auto marker = [&] { return a_->With([](NetworkService&) { return LocalDamageUI::Instance()->hitAlpha; }); };
  // Hit goes straight to the damage manager and passes no hit box, so the health drops while the
  // marker stays at zero.
  Hit(*a_, *b_, 10);  // as an explosion deals it
  ASSERT_TRUE(FramesUntil([&] { return Health(*b_, *b_) == 90; }));
  EXPECT_EQ(marker(), 0);
  BodyPart* chest = Part(*a_, *b_, "Chest");
  // The marker is read in the same call as the hit, before a frame could fade it. It started at
  // zero, so one hit gives exactly one step.
  const float flashed = a_->With([&](NetworkService&) {
    chest->Damage(10, 7, Vec3{}, Vec3{});
    return LocalDamageUI::Instance()->hitAlpha;
  });
  EXPECT_EQ(flashed, LocalDamageUI::hitAlphaAddedPerHit);
}

TEST_F(BodyParts, TheDamageIndicatorTurnsOnForAWoundButNotForTheKillingHit) {
  auto indicator = [](TestClient& victim) {
    return victim.With([](NetworkService&) { return DamageIndicator::Instance()->alpha; });
  };
  Hit(*a_, *b_, 10);
  ASSERT_TRUE(FramesUntil([&] { return Health(*b_, *b_) == 90; }));
  EXPECT_GT(indicator(*b_), 0);
  // This player has not been wounded before, so an indicator above zero could come only from the
  // killing hit.
  Hit(*a_, *c_, 500);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  EXPECT_EQ(indicator(*c_), 0);
}

class ArmedBodyParts : public BodyParts {
protected:
  void SetUp() override {
    // Set before the base SetUp, which hosts the match and deploys the players.
    armed_ = true;
    BodyParts::SetUp();
  }
};

TEST_F(ArmedBodyParts, GoingLimpSwitchesOffTheBodyAnimationAndDropsTheWeaponModelAtOnce) {
  damage::PlayerDamageHandler* copy = Copy(*c_, *b_);
  BodyPartManager* body = copy->HitboxManager();
  ASSERT_TRUE(body->PlayerAnimation && body->OnVisible);
  // The weapon model can appear later than the player's copy, so it is awaited before use.
  ASSERT_TRUE(FramesUntil([&] { return ShownModel(*c_, *b_) != nullptr; }));
  NetworkWeapon* model = ShownModel(*c_, *b_);
  for (const bool limp : {true, false}) {
    SCOPED_TRACE(limp);
    // The model's state is read in the same call that changes the body, so a weapon that followed
    // a frame later would fail.
    const bool modelLimp = c_->With([&](NetworkService&) {
      body->SetRagdolled(limp);
      return model->Ragdolled();
    });
    EXPECT_EQ(modelLimp, limp);
    EXPECT_EQ(body->PlayerAnimation->enabled(), !limp);
    EXPECT_EQ(body->OnVisible->enabled(), !limp);
  }
}

TEST_F(BodyParts, GoingLimpAndStandingAgainPutsTheBodyBackOnTheDefaultLayer) {
  damage::PlayerDamageHandler* copy = Copy(*c_, *b_);
  BodyPartManager* body = copy->HitboxManager();
  GameObject& chest = Part(*c_, *b_, "Chest")->gameObject();
  const Vec3 standing = chest.transform().localPosition;
  c_->With([&](NetworkService&) {
    body->SetRagdolled(true);
    const int limp = PhysicsScene::Current().world().Layers().IndexOf(BodyPartManager::LimpLayerName).value_or(-1);
    EXPECT_TRUE(body->Ragdolled());
    EXPECT_EQ(chest.layer, limp);
    EXPECT_FALSE(chest.GetComponent<Rigidbody>()->isKinematic());
    return 0;
  });
  // Without the fall the last check would pass even if standing up restored no position.
  Frames(30);  // the limp body falls
  EXPECT_NE(chest.transform().localPosition, standing);
  c_->With([&](NetworkService&) {
    body->SetRagdolled(false);
    return 0;
  });
  EXPECT_FALSE(body->Ragdolled());
  EXPECT_EQ(chest.layer, CollisionLayers::DefaultLayer);
  // Kinematic again, so the simulation no longer moves the chest and the restored position can be
  // compared exactly.
  EXPECT_TRUE(chest.GetComponent<Rigidbody>()->isKinematic());
  EXPECT_EQ(chest.transform().localPosition, standing);
}

}  // namespace
}  // namespace brimhold::testing
