/*
 * Switches a one-bone body to a ragdoll and back with no networked player attached. SetRagdolled
 * has to report the absent player and still finish: free the bone, hand it the body's velocity and
 * turn off animation and visibility, then reverse the switches when called with false.
 */
#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "damage/body_part_manager.h"
#include "damage/limp_body.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold::testing {
namespace {

// Serves as both the animation and the visibility component. Its fixed velocity has two different
// values, so swapped or dropped axes would show.
class MovingBody : public Component, public damage::IBodyMotion {
public:
  Vec3 BodyVelocity() const override { return {3, 0, -2}; }
};

// A body with one bone, its body animation and its visibility switch, and no networked player.
class LimpBody : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* root = GameObject::Create("Player");
    body_ = root->AddComponent<BodyPartManager>();
    GameObject* bone = GameObject::Create("Chest", &root->transform());
    bone->AddComponent<Collider>(ColliderShape::Capsule(0.2f, 0.6f));
    chest_ = bone->AddComponent<Rigidbody>();
    // The bone is listed by hand; the body is told which rigidbodies to switch.
    body_->rigidbodies.emplace_back(chest_);
    body_->PlayerAnimation = root->AddComponent<MovingBody>();
    body_->OnVisible = root->AddComponent<MovingBody>();
    Frames(1);
  }

  BodyPartManager* body_ = nullptr;
  Rigidbody* chest_ = nullptr;
};

TEST_F(LimpBody, TheBonesKeepTheBodysVelocityAndTheRestSwitchesWithoutANetworkedPlayer) {
  LogCapture log;
  body_->SetRagdolled(true);
  // The error must not cut the call short, as the checks after it cover the steps that remain.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Null networkplayermanager."));
  EXPECT_TRUE(body_->Ragdolled());
  EXPECT_FALSE(chest_->isKinematic());
  // No frame has run since the switch, so the velocity was handed over directly and owes nothing
  // to the physics step.
  EXPECT_NEAR(chest_->velocity().x, 3, 1e-4f);
  EXPECT_NEAR(chest_->velocity().z, -2, 1e-4f);
  EXPECT_FALSE(body_->PlayerAnimation->enabled());
  EXPECT_FALSE(body_->OnVisible->enabled());
  body_->SetRagdolled(false);
  EXPECT_TRUE(chest_->isKinematic());
  EXPECT_TRUE(body_->PlayerAnimation->enabled());
  EXPECT_TRUE(body_->OnVisible->enabled());
}

}  // namespace
}  // namespace brimhold::testing
