/*
 * Steps the FadeOut and FadeIn tasks frame by frame on a CanvasGroup, checking alpha,
 * interactable, the panel's active state and that no task is left running.
 */
#include "hud/fade.h"

#include "platform/engine/engine_fixture.h"

namespace brimhold::testing {
namespace {

// Exists to run the tasks from an object other than the panel, so that deactivating or destroying
// the panel does not take the task's owner with it.
struct Fader : Component {};

class FadeTest : public EngineTest {
protected:
  GameObject* panel_ = GameObject::Create("panel");
  CanvasGroup* group_ = panel_->AddComponent<CanvasGroup>();
  Fader* fader_ = GameObject::Create("fader")->AddComponent<Fader>();
};

TEST_F(FadeTest, FadeOutLowersAlphaEachFrameThenDeactivates) {
  fader_->StartTask(utility::FadeOut(group_, 0.1f));
  // StartTask runs the fade up to its first wait, so this holds before a frame has passed.
  EXPECT_FALSE(group_->interactable);
  EXPECT_EQ(group_->alpha, 1.0f);  // started before the first frame: no frame time yet
  Frames(2);
  // Two frames of 0.02 s are 0.04 of 0.1 s, so alpha is 1 - 0.4 = 0.6.
  EXPECT_NEAR(group_->alpha, 0.6f, 1e-4);
  EXPECT_TRUE(panel_->activeSelf());
  Frames(3);
  EXPECT_EQ(group_->alpha, 0.0f);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(world_.tasks.RunningCount(), 0u);
}

TEST_F(FadeTest, FadeOutOfAnInactiveGroupDoesNothing) {
  panel_->SetActive(false);
  group_->alpha = 0.5f;
  fader_->StartTask(utility::FadeOut(group_, 0.1f));
  EXPECT_EQ(group_->alpha, 0.5f);
  EXPECT_TRUE(group_->interactable);
  EXPECT_EQ(world_.tasks.RunningCount(), 0u);
}

TEST_F(FadeTest, FadeInActivatesAndRaisesAlphaToOne) {
  panel_->SetActive(false);
  group_->interactable = false;
  fader_->StartTask(utility::FadeIn(group_, 0.1f));
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_TRUE(group_->interactable);
  Frames(2);
  // Alpha was not lowered beforehand, so 0.4 here shows that the fade counts up from 0 and not
  // from the current value.
  EXPECT_NEAR(group_->alpha, 0.4f, 1e-4);
  Frames(3);
  EXPECT_EQ(group_->alpha, 1.0f);
  EXPECT_EQ(world_.tasks.RunningCount(), 0u);
}

TEST_F(FadeTest, AFadeWithoutLengthFinishesAtOnceAndAGoneGroupEndsIt) {
  fader_->StartTask(utility::FadeOut(group_, 0));
  EXPECT_FALSE(panel_->activeSelf());

  panel_->SetActive(true);
  fader_->StartTask(utility::FadeOut(group_, 1.0f));
  // The fade still has most of its second to run, so the task itself must notice that its group is
  // gone and end.
  Destroy(panel_);
  EXPECT_NO_THROW(Frames(3));
  EXPECT_EQ(world_.tasks.RunningCount(), 0u);
}

}  // namespace
}  // namespace brimhold::testing
