/*
 * Drives a SimplePool through reuse, growth, return and the loss of a clone. The fixture's pool
 * starts with two clones of a template that carries a 0.1 s DestroyAfter. Tests take clones with
 * Create, give them back through Remove or by letting the timer run out, and compare pointers to
 * see which clone was used.
 */
#include "util/components/simple_pool.h"

#include "platform/engine/engine_fixture.h"
#include "platform/engine/templates.h"
#include "platform/log/log.h"
#include "util/components/destroy_after.h"

namespace brimhold::testing {
namespace {

class SimplePoolTest : public EngineTest {
protected:
  SimplePoolTest() {
    world_.templates.Register("spark",
                              [](GameObject& root) { root.AddComponent<DestroyAfter>()->destroyAfter = 0.1f; });
    world_.templates.Register("pool", [](GameObject& root) {
      auto* made = root.AddComponent<SimplePool>();
      made->ID = "sparks";
      made->SourceObject = "spark";
      made->StartCount = 2;
    });
    // Both templates must be registered by now, since making the pool also makes its two starting
    // clones from the spark template.
    pool_ = Instantiate("pool")->GetComponent<SimplePool>();
  }

  SimplePool* pool_ = nullptr;
};

TEST_F(SimplePoolTest, StartsWithInactiveClonesAndHandsOutTheFirstFreeOne) {
  ASSERT_EQ(pool_->CreatedObjects.Count(), 2);
  for (const auto& clone : pool_->CreatedObjects) EXPECT_FALSE(clone->activeSelf());

  GameObject* first = pool_->Create({1, 2, 3}, Quat::Identity());
  EXPECT_EQ(first, pool_->CreatedObjects[0].Get());
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(pool_->Create({}, Quat::Identity()), pool_->CreatedObjects[1].Get());

  GameObject* third = pool_->Create({}, Quat::Identity());  // none free: grows
  EXPECT_EQ(pool_->CreatedObjects.Count(), 3);
  EXPECT_EQ(third->transform().parent(), &pool_->transform());

  pool_->Remove(first);
  EXPECT_FALSE(first->activeSelf());
  // The removed clone is the only inactive one of three, so Create must pick it rather than grow.
  EXPECT_EQ(pool_->Create({}, Quat::Identity()), first);
}

TEST_F(SimplePoolTest, RemoveIgnoresObjectsThatAreNotItsClones) {
  GameObject* stranger = GameObject::Create("stranger");
  pool_->Remove(stranger);
  pool_->Remove(nullptr);
  EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(SimplePoolTest, ACloneDestroyedElsewhereIsDroppedNotReused) {
  Handle<GameObject> doomed = pool_->CreatedObjects[0];
  Destroy(doomed.Get());
  engine_.Step();
  GameObject* handedOut = pool_->Create({}, Quat::Identity());
  ASSERT_NE(handedOut, nullptr);
  EXPECT_FALSE(doomed);
  // Two clones less the destroyed one leaves 1: the dead entry is gone and the live clone was
  // handed out without growing.
  EXPECT_EQ(pool_->CreatedObjects.Count(), 1);
  EXPECT_EQ(handedOut, pool_->CreatedObjects[0].Get());
}

TEST_F(SimplePoolTest, DestroyAfterReturnsTheCloneToThePoolInTime) {
  GameObject* spark = pool_->Create({}, Quat::Identity());
  Frames(4);  // 0.08 s
  EXPECT_TRUE(spark->activeSelf());
  // The fifth frame brings the total to 0.1 s, the spark's delay.
  Frames(1);
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_EQ(pool_->Create({}, Quat::Identity()), spark);
}

TEST_F(SimplePoolTest, AnUnknownTemplateGivesNoClone) {
  LogCapture log;
  pool_->SourceObject = "nothing";
  // The two clones made before the name changed serve these calls; only the third call has to make
  // one.
  pool_->Create({}, Quat::Identity());
  pool_->Create({}, Quat::Identity());
  EXPECT_EQ(pool_->Create({}, Quat::Identity()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Template 'nothing'"));
}

}  // namespace
}  // namespace brimhold::testing
