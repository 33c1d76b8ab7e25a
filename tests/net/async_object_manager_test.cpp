/*
 * Queues objects for destruction and steps frames to see them go one at a time, in the order they
 * were handed in. Handles tell the outcome, as they turn false once their object is gone.
 */
#include "net/async_object_manager.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

class AsyncObjectManagerTest : public EngineTest {};

TEST_F(AsyncObjectManagerTest, OneObjectGoesPerFrameAndOnesDestroyedMeanwhileAreSkipped) {
  GameObject::Create("manager")->AddComponent<AsyncObjectManager>();
  std::vector<Handle<GameObject>> objects;
  for (int i = 0; i < 10; ++i) objects.emplace_back(GameObject::Create("junk"));
  for (const auto& object : objects) AsyncObjectManager::DestroyObject(object.Get());
  Destroy(objects[5].Get());  // someone else was quicker
  Frames(1);
  EXPECT_FALSE(objects[0]);
  EXPECT_TRUE(objects[1]);
  // Ten objects at one per frame need ten frames at most: one ran above, nine run here, and the
  // object already destroyed holds nobody up.
  Frames(9);
  for (const auto& object : objects) EXPECT_FALSE(object);
  EXPECT_EQ(AsyncObjectManager::Instance()->Waiting(), 0u);
}

TEST_F(AsyncObjectManagerTest, WithoutAManagerTheObjectGoesAtOnce) {
  LogCapture log;
  Handle<GameObject> object = GameObject::Create("junk");
  AsyncObjectManager::DestroyObject(object.Get());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no asyncobjectmanager instance"));
  Frames(1);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace brimhold::testing
