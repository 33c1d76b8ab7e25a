#include "damage/ragdoll.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "match/event_handler.h"
#include "platform/engine/game_object.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold::testing {
namespace {

class LocalRagdoll : public EngineTest {
protected:
  Ragdoll* Body() {
    GameObject* root = GameObject::Create("ragdoll");
    auto* ragdoll = root->AddComponent<Ragdoll>();
    GameObject* bone = GameObject::Create("Chest", &root->transform());
    bone->AddComponent<Rigidbody>()->settings.isKinematic = true;
    bone->AddComponent<Collider>(ColliderShape::Capsule(0.2f, 0.6f));
    return ragdoll;
  }
};

TEST_F(LocalRagdoll, ItFallsLimpWithoutAPushAndIsTornDownOnce) {
  int ended = 0;
  EventHandler::OnSpectatingEnd().Add([&] { ++ended; });
  Ragdoll* ragdoll = Body();
  ragdoll->Setup(3);
  Handle<GameObject> body = &ragdoll->gameObject();
  Frames(1);
  Rigidbody* chest = body->GetComponentInChildren<Rigidbody>();
  EXPECT_FALSE(chest->isKinematic());
  EXPECT_EQ(chest->velocity().x, 0);  // no velocity given, no push: it only falls
  EXPECT_EQ(chest->velocity().z, 0);
  EXPECT_EQ(ragdoll->Killer(), 3);
  ragdoll->TearDown();
  ragdoll->TearDown();
  EXPECT_EQ(ended, 1);
  Frames(1);
  EXPECT_FALSE(body);
}

TEST_F(LocalRagdoll, AGivenVelocityPushesEveryBody) {
  Ragdoll* ragdoll = Body();
  ragdoll->SetVelocity(Vec3{0.1f, 0, 0});
  Frames(1);
  EXPECT_GT(ragdoll->gameObject().GetComponentInChildren<Rigidbody>()->velocity().x, 0);
}

}  // namespace
}  // namespace brimhold::testing
