/*
 * Checks when destroyed objects and components really go, and what their handles read afterwards.
 * Destroy only files a request, which is carried out at the end of a frame, so each test steps the
 * engine before it expects anything to be gone. Handles are used for the checks after that point,
 * because a raw pointer to a destroyed object may no longer be followed.
 */
#include "engine_fixture.h"

namespace brimhold::testing {
namespace {

class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, AnObjectGoesAtTheEndOfTheFrameAndItsHandlesReadNone) {
  GameObject* object = GameObject::Create("doomed");
  Handle<GameObject> objectHandle = object;
  Handle<Marker> componentHandle = object->AddComponent<Marker>();
  bool seenLaterInFrame = false;
  // The renderer runs inside Step, before removal, so it records whether the object is still there
  // late in the frame.
  engine_.SetRenderer([&] { seenLaterInFrame = static_cast<bool>(objectHandle); });

  Destroy(object);
  EXPECT_TRUE(objectHandle);  // nothing happens before the frame ends
  engine_.Step();
  EXPECT_TRUE(seenLaterInFrame);
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(objectHandle.Get(), nullptr);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

TEST_F(DestroyTest, ADelayedDestroyWaitsForItsTime) {
  Handle<GameObject> object = GameObject::Create("later");
  Destroy(object.Get(), 0.1f);
  Frames(4);  // 0.08 s
  EXPECT_TRUE(object);
  // The fifth frame brings the clock to 0.1 s, the delay that was asked for.
  Frames(1);
  EXPECT_FALSE(object);
}

TEST_F(DestroyTest, DestroyingAParentTakesItsChildrenAndLeavesTheRest) {
  GameObject* parent = GameObject::Create("parent");
  Handle<GameObject> child = GameObject::Create("child", &parent->transform());
  Handle<GameObject> other = GameObject::Create("other");
  Destroy(parent);
  engine_.Step();
  EXPECT_FALSE(child);
  EXPECT_TRUE(other);
  EXPECT_EQ(world_.objects.Objects().size(), 1u);
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromItsParent) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  Destroy(child);
  engine_.Step();
  EXPECT_EQ(parent->transform().childCount(), 0u);
}

TEST_F(DestroyTest, AComponentAloneCanBeDestroyed) {
  // The recorder keeps a reference to this vector, and the fixture's world outlives the test body.
  // Destroying the recorder within the test keeps it from writing to a vector that is gone.
  std::vector<std::string> journal;
  GameObject* object = GameObject::Create("keeper");
  Handle<LifecycleRecorder> recorder = object->AddComponent<LifecycleRecorder>(journal);
  Destroy(recorder.Get());
  engine_.Step();
  EXPECT_FALSE(recorder);
  EXPECT_EQ(object->GetComponent<LifecycleRecorder>(), nullptr);
  EXPECT_EQ(object->components().size(), 0u);
  EXPECT_EQ(journal.back(), "OnDestroy");
}

TEST_F(DestroyTest, DestroyingTwiceOrNullIsHarmless) {
  GameObject* object = GameObject::Create("twice");
  Destroy(object);
  // The pointer is still valid here, since the first request waits for the end of the frame.
  Destroy(object);
  // The casts choose between the GameObject and Component overloads; a bare nullptr would fit
  // both.
  Destroy(static_cast<GameObject*>(nullptr));
  Destroy(static_cast<Component*>(nullptr));
  EXPECT_NO_THROW(engine_.Step());
  EXPECT_TRUE(world_.objects.Objects().empty());
}

TEST_F(DestroyTest, HandlesConvertAndCompare) {
  Marker* marker = GameObject::Create("m")->AddComponent<Marker>();
  Handle<Marker> derived = marker;
  Handle<Component> base = derived;
  EXPECT_EQ(base.Get(), marker);
  EXPECT_TRUE(derived == marker);
  EXPECT_FALSE(Handle<Marker>());
  EXPECT_FALSE(Handle<Marker>(nullptr));
}

}  // namespace
}  // namespace brimhold::testing
