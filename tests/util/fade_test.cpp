/*
 * Runs the fade tasks frame by frame and checks alpha, interactability and the panel's active
 * state. A task does its first part at once inside StartTask, then continues with each frame of
 * 0.02 s until it ends and leaves the running count at zero.
 */
#include "util/fade.h"

#include "platform/engine/engine_fixture.h"

namespace brimhold::testing {
namespace {

struct Fader : Component {};

class FadeTest : public EngineTest {
protected:
  GameObject* panel = GameObject::Create("panel");
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  // The task is started from a separate object, so its owner stays alive and active when the panel
  // is deactivated or destroyed.
  Fader* fader = GameObject::Create("fader")->AddComponent<Fader>();
};

TEST_F(FadeTest, FadeOutLowersAlphaEachFrameThenDeactivates) {
  fader->StartTask(utility::FadeOut(group, 0.1f));
  EXPECT_FALSE(group->interactable);
  EXPECT_EQ(group->alpha, 1.0f);  // started before the first frame: no frame time yet
  Frames(2);
  // Two frames are 0.04 s of 0.1 s, so alpha has dropped by 0.4.
  EXPECT_NEAR(group->alpha, 0.6f, 1e-4);
  EXPECT_TRUE(panel->activeSelf());
  Frames(3);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(world.tasks.RunningCount(), 0u);
}

TEST_F(FadeTest, FadeOutOfAnInactiveGroupDoesNothing) {
  panel->SetActive(false);
  group->alpha = 0.5f;
  fader->StartTask(utility::FadeOut(group, 0.1f));
  EXPECT_EQ(group->alpha, 0.5f);
  EXPECT_TRUE(group->interactable);
  EXPECT_EQ(world.tasks.RunningCount(), 0u);
}

TEST_F(FadeTest, FadeInActivatesAndRaisesAlphaToOne) {
  panel->SetActive(false);
  group->interactable = false;
  fader->StartTask(utility::FadeIn(group, 0.1f));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(group->interactable);
  Frames(2);
  EXPECT_NEAR(group->alpha, 0.4f, 1e-4);
  Frames(3);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(world.tasks.RunningCount(), 0u);
}

TEST_F(FadeTest, AFadeWithoutLengthFinishesAtOnceAndAGoneGroupEndsIt) {
  // A length of zero must end inside StartTask, with no frame to wait for and no division by the
  // length.
  fader->StartTask(utility::FadeOut(group, 0));
  EXPECT_FALSE(panel->activeSelf());

  panel->SetActive(true);
  fader->StartTask(utility::FadeOut(group, 1.0f));
  // The panel takes the group with it while a one-second fade is still running; the task has to
  // notice this and finish.
  Destroy(panel);
  EXPECT_NO_THROW(Frames(3));
  EXPECT_EQ(world.tasks.RunningCount(), 0u);
}

}  // namespace
}  // namespace brimhold::testing
