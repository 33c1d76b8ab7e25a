/*
 * Runs a DestroyAfter timer on an object that no pool owns, checking when it fires, that disabling
 * the component cancels it, and its default delay.
 */
#include "platform/engine/engine_fixture.h"
#include "util/components/destroy_after.h"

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
  // Five frames of 0.02 s make 0.1 s, well past the 0.04 s delay, so a timer that survived would
  // show.
  Frames(5);
  EXPECT_TRUE(shell->activeSelf());
}

TEST_F(SceneComponentsTest, DestroyAfterWaitsFifteenSecondsByDefault) {
  EXPECT_FLOAT_EQ(DestroyAfter().destroyAfter, 15.0f);
}

}  // namespace
}  // namespace brimhold::testing
