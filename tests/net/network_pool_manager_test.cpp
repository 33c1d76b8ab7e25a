/*
 * Runs a pool manager through its whole cycle: handing out an object by template ID, taking it
 * back, and refusing IDs and objects it does not know. SetUp puts the manager on a root object and
 * one SimplePool on a child, then adds that pool to the manager's list, so both tests draw on a
 * single pool.
 */
#include "net/network_pool_manager.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "platform/engine/templates.h"
#include "platform/log/log.h"
#include "util/components/simple_pool.h"

namespace brimhold::testing {
namespace {

class NetworkPoolManagerTest : public EngineTest {
protected:
  void SetUp() override {
    Templates::Current().Register("shell", [](GameObject&) {});
    GameObject* root = GameObject::Create("pools");
    manager_ = root->AddComponent<NetworkPoolManager>();
    auto* pool = GameObject::Create("shells", &root->transform())->AddComponent<SimplePool>();
    pool->ID = "shell";
    pool->SourceObject = "shell";
    manager_->Pools.emplace_back(pool);
  }
  NetworkPoolManager* manager_ = nullptr;
};

TEST_F(NetworkPoolManagerTest, PooledObjectsAreReusedNotDestroyed) {
  GameObject* first = manager_->Instantiate("shell", {1, 2, 3}, Quat::Identity());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position().y, 2);
  manager_->Destroy(first);
  EXPECT_FALSE(first->activeSelf());
  // The first object still exists, inactive, so getting the same pointer again shows that it was
  // reused and not rebuilt.
  EXPECT_EQ(manager_->Instantiate("shell", {}, Quat::Identity()), first);
  EXPECT_EQ(NetworkPoolManager::Instance(), manager_);
}

TEST_F(NetworkPoolManagerTest, UnknownIdsAndStrangersAreRefusedWithALogLine) {
  LogCapture log;
  EXPECT_EQ(manager_->Instantiate("rocket", {}, Quat::Identity()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No pool for template \"rocket\""));
  GameObject* stranger = GameObject::Create("stranger");
  manager_->Destroy(stranger);
  // A refused object is left as it was: still active, not switched off like one that goes back to
  // its pool.
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Object to return was made by no pool"));
}

}  // namespace
}  // namespace brimhold::testing
