#include "hud/frame_rate.h"
#include "platform/engine/engine_fixture.h"
#include "platform/ui/text.h"
#include "util/components/destroy_after.h"
#include "util/components/disabler.h"
#include "util/components/rotate_around.h"

namespace brimhold::testing {
namespace {

class SceneComponentsTest : public EngineTest {};

TEST_F(SceneComponentsTest, DestroyAfterWithoutAPoolDeactivatesAndDisablingCancels) {
  world_.templates.Register("shell", [](GameObject& root) { root.AddComponent<DestroyAfter>()->destroyAfter = 0.04f; });
  GameObject* shell = Instantiate("shell");
  auto* timer = shell->GetComponent<DestroyAfter>();
  EXPECT_TRUE(timer->IsInvoking("ResetAfter"));
  Frames(2);
  EXPECT_FALSE(shell->activeSelf());

  shell->SetActive(true);
  timer->SetEnabled(false);
  EXPECT_FALSE(timer->IsInvoking("ResetAfter"));
  Frames(5);
  EXPECT_TRUE(shell->activeSelf());
}

TEST_F(SceneComponentsTest, DestroyAfterWaitsFifteenSecondsByDefault) {
  EXPECT_FLOAT_EQ(DestroyAfter().destroyAfter, 15.0f);
}

TEST_F(SceneComponentsTest, DisablerDeactivatesItsObjectWhenTheSceneStarts) {
  GameObject* object = GameObject::Create("hidden");
  object->AddComponent<Disabler>();
  EXPECT_TRUE(object->activeSelf());
  engine_.Step();
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(SceneComponentsTest, FrameRateShowsTheAverageOnItsLabel) {
  GameObject* object = GameObject::Create("fps");
  auto* counter = object->AddComponent<FrameRate>();
  counter->TextUI = object->AddComponent<Text>();
  Frames(25);  // 0.5 s at 50 frames per second
  EXPECT_EQ(counter->TextUI->text, "FPS: <color=orange>050</color>");
  EXPECT_EQ(counter->frames, 0);
}

TEST_F(SceneComponentsTest, FrameRateCountsNothingWhilePaused) {
  GameObject* object = GameObject::Create("fps");
  auto* counter = object->AddComponent<FrameRate>();
  counter->TextUI = object->AddComponent<Text>();
  world_.time.SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(counter->frames, 0);
  EXPECT_EQ(counter->accum, 0);
}

TEST_F(SceneComponentsTest, FrameRateWithoutALabelRemovesItself) {
  GameObject* object = GameObject::Create("fps");
  Handle<FrameRate> counter = object->AddComponent<FrameRate>();
  engine_.Step();
  EXPECT_FALSE(counter);
  EXPECT_TRUE(object->components().empty());
}

TEST_F(SceneComponentsTest, RotateAroundTurnsAboutThePivotEachPhysicsStep) {
  GameObject* object = GameObject::Create("turner");
  auto* turner = object->AddComponent<RotateAround>();
  turner->Pivot = {0, 0, 2};
  const Vec3 pivotInWorld = object->transform().TransformPoint(turner->Pivot);
  Frames(100);  // 2 s: 90 degrees about y
  const Vec3 pivotAfter = object->transform().TransformPoint(turner->Pivot);
  EXPECT_NEAR(pivotAfter.x, pivotInWorld.x, 1e-3);
  EXPECT_NEAR(pivotAfter.z, pivotInWorld.z, 1e-3);
  EXPECT_NEAR(object->transform().eulerAngles().y, 90, 1e-2);
  EXPECT_NEAR(object->transform().position().x, -2, 1e-3);
  EXPECT_NEAR(object->transform().position().z, 2, 1e-3);
}

}  // namespace
}  // namespace brimhold::testing
