/*
 * Tests helpers that act on scene objects: switching a group on or off, loading the persistent
 * scene a single time, and finding an object by name in a hierarchy. The engine fixture supplies
 * the world, and its frames let a requested scene finish loading.
 */
#include "util/scene_utils.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "util/extension_util.h"

namespace brimhold::testing {
namespace {

using SceneUtilsTest = EngineTest;

TEST_F(SceneUtilsTest, SetActiveSkipsNullEntries) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* objects[] = {a, nullptr, b};
  utility::SetActive(objects, false);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  utility::SetActive(objects, true);
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(SceneUtilsTest, PersistentSceneIsRequestedOnce) {
  int builds = 0;
  SceneManager::Current().RegisterScene("Persistent", [&](Scene&) { ++builds; });
  LogCapture log;
  utility::AssertPersistentSceneIsLoaded();
  // The second call comes before any frame has run, so the pending request has to count as well as
  // a loaded scene. The call after the frames covers the loaded case.
  utility::AssertPersistentSceneIsLoaded();
  Frames(2);
  utility::AssertPersistentSceneIsLoaded();
  Frames(1);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(SceneManager::Current().IsLoaded("Persistent"));
  std::size_t announced = 0;
  // Counting the messages shows that the repeated calls did not even announce a load, which the
  // build count alone would not reveal.
  for (const auto& entry : log.Entries()) announced += entry.message == "Loading scene." ? 1 : 0;
  EXPECT_EQ(announced, 1u);
}

TEST_F(SceneUtilsTest, SearchWalksDepthFirstPreOrderIncludingInactive) {
  GameObject* root = GameObject::Create("root");
  GameObject* left = GameObject::Create("left", &root->transform());
  GameObject* deep = GameObject::Create("target", &left->transform());
  GameObject* right = GameObject::Create("target", &root->transform());
  // An inactive parent must not hide its children. The search finishes the left branch first, so
  // the deeper "target" wins over the shallower one on the right.
  left->SetActive(false);
  EXPECT_EQ(ExtensionUtil::Search(*root, "target"), deep);
  EXPECT_EQ(ExtensionUtil::Search(*root, "root"), root);
  // The search covers the given object and what lies below it, not its parent or siblings.
  EXPECT_EQ(ExtensionUtil::Search(*right, "left"), nullptr);
}

}  // namespace
}  // namespace brimhold::testing
