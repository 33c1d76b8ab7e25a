/*
 * Drops ragdolls under real physics steps. The first tests use a single kinematic bone to check
 * the release, the optional push and the one-time teardown; the last builds the full template and
 * checks that its joints hold. Setup and SetVelocity are called before the first frame, and their
 * effect is read after it.
 */
#include "damage/ragdoll.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "match/event_handler.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"
#include "scenes/player_body.h"

namespace brimhold::testing {
namespace {

class LocalRagdoll : public EngineTest {
protected:
  // The bone starts kinematic, so finding it moving later shows that the ragdoll itself let it go.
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
  const Registration endListener = EventHandler::OnSpectatingEnd().Add([&] { ++ended; });
  Ragdoll* ragdoll = Body();
  ragdoll->Setup(3);
  // A Handle turns false once its object is destroyed, which a plain pointer could not tell.
  Handle<GameObject> body = &ragdoll->gameObject();
  Frames(1);
  Rigidbody* chest = body->GetComponentInChildren<Rigidbody>();
  EXPECT_FALSE(chest->isKinematic());
  EXPECT_EQ(chest->velocity().x, 0);  // no velocity given, no push: it only falls
  EXPECT_EQ(chest->velocity().z, 0);
  EXPECT_EQ(ragdoll->Killer(), 3);
  ragdoll->TearDown();
  // Called again while the object still exists; the end of spectating must be announced once all
  // the same.
  ragdoll->TearDown();
  EXPECT_EQ(ended, 1);
  // The object is checked a frame later, once its destruction has taken effect.
  Frames(1);
  EXPECT_FALSE(body);
}

TEST_F(LocalRagdoll, AGivenVelocityPushesEveryBody) {
  Ragdoll* ragdoll = Body();
  ragdoll->SetVelocity(Vec3{0.1f, 0, 0});
  Frames(1);
  EXPECT_GT(ragdoll->gameObject().GetComponentInChildren<Rigidbody>()->velocity().x, 0);
}

TEST_F(LocalRagdoll, ThePushIsTheVelocityOverTheFrameTimeTimesTheForceFactor) {
  engine_.SetClock(std::make_unique<ManualClock>(0.05));  // a frame of two and a half fixed steps
  Ragdoll* ragdoll = Body();
  Rigidbody* chest = ragdoll->gameObject().GetComponentInChildren<Rigidbody>();
  chest->SetMass(2);
  ragdoll->ForceFactor = 3;
  ragdoll->SetVelocity(Vec3{0.1f, 0, 0});
  Frames(1);
  // The push acts as an impulse: 0.1 / 0.05 = 2, times the factor 3 is 6, and divided by the mass
  // of 2 gives a speed of 3. A different frame time would change the result.
  EXPECT_NEAR(chest->velocity().x, 0.1f / 0.05f * 3 / 2, 1e-3f);
}

TEST_F(LocalRagdoll, TheDeadBodysBonesHoldTogetherAsTheyFall) {
  // The template has to be registered under its name before Instantiate can find it.
  RegisterRagdollTemplate();
  GameObject* body = Instantiate(RagdollTemplateName, Vec3{0, 10, 0}, Quat::Identity());
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->GetComponent<Ragdoll>()->joints.size(), PlayerBodyJoints.size());
  // Looks at direct children only and gives null for an unknown name; `bone` does not check for
  // that, so the names used below must exist in the template.
  auto find = [&](std::string_view name) -> GameObject* {
    for (const Transform* child : body->transform().children())
      if (child->gameObject().name == name) return &child->gameObject();
    return nullptr;
  };
  auto bone = [&](std::string_view name) { return find(name)->transform().position(); };
  // Taken before the first frame, as the rest lengths that the joints must keep.
  const float neck = Vec3::Distance(bone("Head"), bone("Chest"));
  const float hip = Vec3::Distance(bone("LegLeft"), bone("Stomach"));
  const float chestX = bone("Chest").x;
  Frames(1);
  // Comes after a frame has run, because the ragdoll's bones are found free after their first one
  // and a kinematic body ignores impulses.
  find("Head")->GetComponent<Rigidbody>()->AddImpulse({20, 0, 0});  // a blow to the head alone
  Frames(50);
  EXPECT_LT(bone("Chest").y, 10);             // it falls
  // The chest was not hit itself, so moving sideways proves that the neck joint passes the blow
  // on.
  EXPECT_GT(bone("Chest").x, chestX + 0.1f);  // and the head pulls the chest along
  // Bones turn about their joints but never part (loose, the head would be metres away).
  EXPECT_LT(Vec3::Distance(bone("Head"), bone("Chest")), neck + 0.05f);
  EXPECT_LT(Vec3::Distance(bone("LegLeft"), bone("Stomach")), hip + 0.05f);
}

}  // namespace
}  // namespace brimhold::testing
