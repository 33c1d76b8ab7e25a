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
    body = root->AddComponent<BodyPartManager>();
    GameObject* bone = GameObject::Create("Chest", &root->transform());
    bone->AddComponent<Collider>(ColliderShape::Capsule(0.2f, 0.6f));
    chest = bone->AddComponent<Rigidbody>();
    body->rigidbodies.emplace_back(chest);
    body->PlayerAnimation = root->AddComponent<MovingBody>();
    body->OnVisible = root->AddComponent<MovingBody>();
    Frames(1);
  }

  BodyPartManager* body = nullptr;
  Rigidbody* chest = nullptr;
};

TEST_F(LimpBody, TheBonesKeepTheBodysVelocityAndTheRestSwitchesWithoutANetworkedPlayer) {
  LogCapture log;
  body->SetRagdolled(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Null networkplayermanager."));
  EXPECT_TRUE(body->Ragdolled());
  EXPECT_FALSE(chest->isKinematic());
  EXPECT_NEAR(chest->velocity().x, 3, 1e-4f);
  EXPECT_NEAR(chest->velocity().z, -2, 1e-4f);
  EXPECT_FALSE(body->PlayerAnimation->enabled());
  EXPECT_FALSE(body->OnVisible->enabled());
  body->SetRagdolled(false);
  EXPECT_TRUE(chest->isKinematic());
  EXPECT_TRUE(body->PlayerAnimation->enabled());
  EXPECT_TRUE(body->OnVisible->enabled());
}

}  // namespace
}  // namespace brimhold::testing
