/*
 * Game objects carrying colliders, rigidbodies and character controllers run through real engine
 * frames, and the tests check that each object and its counterpart in the physics world stay in
 * agreement. Objects are placed through their transform and queried through the world of the
 * current PhysicsScene, so a mismatch in either direction shows up. Notices are written as text
 * lines into one shared journal, which lets a test compare what several objects heard and in what
 * order. Where a change is carried over by the engine loop, a test runs Frames before it looks at
 * the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "platform/physics/components/character_controller.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold {
namespace {

using testing::EngineTest;

// Writes the physics notices its object hears.
class NoticeLog : public Component, public PhysicsListener {
public:
  // Holds a reference, so the logs on different objects in a test append to one list and the order
  // between them is kept.
  explicit NoticeLog(std::vector<std::string>& journal) : journal_(journal) {}
  // Lines read as listener, verb, other object. The tests compare these strings exactly, so the
  // wording here and in the expectations must change together.
  void OnTriggerEnter(GameObject& other) override { journal_.push_back(gameObject().name + " enter " + other.name); }
  void OnTriggerExit(GameObject& other) override { journal_.push_back(gameObject().name + " exit " + other.name); }
  void OnCollisionEnter(const Collision& collision) override {
    journal_.push_back(gameObject().name + " touch " + collision.gameObject->name);
  }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    journal_.push_back(gameObject().name + " hit " + hit.gameObject->name);
  }

private:
  std::vector<std::string>& journal_;
};

class PhysicsComponents : public EngineTest {
protected:
  // The transform is placed before the collider is added, so the collider starts out at the
  // requested position.
  GameObject* Box(std::string name, Vec3 position, Vec3 size, std::string tag = "Untagged") {
    GameObject* object = GameObject::Create(std::move(name));
    object->tag = std::move(tag);
    object->transform().SetPosition(position);
    object->AddComponent<Collider>(ColliderShape::Box(size));
    return object;
  }
  // Bound while the fixture is constructed, after the EngineTest base, so a current PhysicsScene
  // has to exist by then.
  PhysicsWorld& physics_ = PhysicsScene::Current().world();
  std::vector<std::string> journal_;
};

TEST_F(PhysicsComponents, RayHitLeadsBackToTheColliderObject) {
  GameObject* crate = Box("Crate", {0, 0.5f, 5}, {1, 1, 1}, "Wood");
  const auto hit = physics_.Raycast({0, 0.5f, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(PhysicsScene::Current().ObjectOf(*hit), crate);
  EXPECT_EQ(hit->owner.tag, "Wood");
  // The crate is 1 deep and centred at z = 5, so its near face is at 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsComponents, DestroyedOrDisabledObjectsLeaveTheWorld) {
  GameObject* crate = Box("Crate", {0, 0.5f, 5}, {1, 1, 1});
  // The id is taken while the object is active, so the test can ask the world about it after the
  // collider has gone.
  const ColliderId id = crate->GetComponent<Collider>()->id();
  crate->SetActive(false);
  EXPECT_FALSE(physics_.Exists(id));
  EXPECT_FALSE(physics_.Raycast({0, 0.5f, 0}, {0, 0, 1}, 20));
  crate->SetActive(true);
  // Fetched again because reactivating the object may give the collider a different id; the test
  // relies only on the new one being live.
  const ColliderId again = crate->GetComponent<Collider>()->id();
  ASSERT_TRUE(physics_.Exists(again));
  Destroy(crate);
  // Destruction is checked after a frame has run, not straight after the Destroy call.
  Frames(1);
  EXPECT_FALSE(physics_.Exists(again));
  EXPECT_EQ(PhysicsScene::Current().ObjectOf(again), nullptr);
  EXPECT_FALSE(physics_.Raycast({0, 0.5f, 0}, {0, 0, 1}, 20));
}

TEST_F(PhysicsComponents, StaticCollidersFollowTheirObject) {
  GameObject* door = Box("Door", {0, 0.5f, 5}, {1, 1, 1});
  door->transform().SetPosition({10, 0.5f, 5});
  // The door has no rigidbody, so this covers a plain collider picking up a moved transform within
  // one frame. At x = 10 it spans 9.5 to 10.5, which leaves the ray at x = 0 with nothing to hit.
  Frames(1);
  EXPECT_FALSE(physics_.Raycast({0, 0.5f, 0}, {0, 0, 1}, 20));
  EXPECT_TRUE(physics_.Raycast({10, 0.5f, 0}, {0, 0, 1}, 20));
}

TEST_F(PhysicsComponents, TriggerNoticesReachBothObjects) {
  Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
  GameObject* zone = Box("Zone", {0, 1, 3}, {2, 2, 2});
  // Box has already added the collider as a solid one, and isTrigger is a plain field, so Rebuild
  // follows the write to bring the change into effect.
  zone->GetComponent<Collider>()->isTrigger = true;
  zone->GetComponent<Collider>()->Rebuild();
  zone->AddComponent<NoticeLog>(journal_);
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition({0, 1.02f, 0});
  player->AddComponent<CharacterController>();
  player->AddComponent<NoticeLog>(journal_);
  auto* controller = player->GetComponent<CharacterController>();
  // The walk covers 100 * 0.1 = 10 units along z, while the zone spans z = 2 to 4, so the player
  // both enters and leaves it. The small downward part of each move keeps the capsule on the
  // floor.
  for (int frame = 0; frame < 100; ++frame) {
    controller->Move(Vec3{0, -0.05f, 0.1f});
    Frames(1);
  }
  // For each event the trigger's object is told before the one that walked in. Comparing the whole
  // list also catches repeated notices.
  const std::vector<std::string> expected{"Zone enter Player", "Player enter Zone", "Zone exit Player",
                                          "Player exit Zone"};
  // The player's log also records controller hits, such as those on the floor, so only enter and
  // exit lines are kept for the comparison.
  std::vector<std::string> triggers;
  for (const std::string& line : journal_)
    if (line.find(" enter ") != std::string::npos || line.find(" exit ") != std::string::npos) triggers.push_back(line);
  EXPECT_EQ(triggers, expected);
  // Being past z = 5 shows that the zone let the player through and did not block it like a solid
  // box.
  EXPECT_GT(player->transform().position().z, 5.0f);
}

TEST_F(PhysicsComponents, DynamicBodiesMoveTheirObjectAndReportContacts) {
  Box("Floor", {0, -0.5f, 0}, {50, 1, 50})->AddComponent<NoticeLog>(journal_);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({0, 3, 0});
  ball->AddComponent<Collider>(ColliderShape::Sphere(0.5f));
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<NoticeLog>(journal_);
  ASSERT_TRUE(ball->GetComponent<Rigidbody>()->id());
  Frames(100);
  // The floor is 1 thick and centred at y = -0.5, so its top is at 0 and a resting ball has its
  // centre one radius, 0.5, above it.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  // Kinematic, the body follows its object instead.
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetKinematic(true);
  ball->transform().SetPosition({0, 2, 0});
  Frames(10);
  // Ten frames of gravity would pull a dynamic ball well away from y = 2, so staying there shows
  // that the transform now leads. The next check reads the same height from the world's side.
  EXPECT_NEAR(ball->transform().position().y, 2, 1e-4f);
  EXPECT_NEAR(physics_.Position(body->id()).y, 2, 1e-4f);
  // Back to dynamic, the ball has to fall from 2 to its resting height again, which shows the
  // switch works both ways.
  body->SetKinematic(false);
  Frames(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  // Only presence is checked, since the ball lands twice and a line may therefore occur more than
  // once.
  EXPECT_NE(std::find(journal_.begin(), journal_.end(), "Ball touch Floor"), journal_.end());
  EXPECT_NE(std::find(journal_.begin(), journal_.end(), "Floor touch Ball"), journal_.end());
}

TEST_F(PhysicsComponents, ControllerHitsAreHeardByChildObjects) {
  Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
  GameObject* crate = Box("Crate", {0, 0.5f, 2}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition({0, 1.02f, 0});
  auto* controller = player->AddComponent<CharacterController>();
  // The log sits on a child without a controller of its own, so a line from "Rig" can only appear
  // if the hit is passed down from the player.
  GameObject* rig = GameObject::Create("Rig", &player->transform());
  rig->AddComponent<NoticeLog>(journal_);
  // A short downward move makes the floor contact first, so the controller is grounded before it
  // walks into the crate.
  controller->Move({0, -0.1f, 0});
  EXPECT_TRUE(controller->isGrounded());
  controller->Move({0, 0, 2});
  EXPECT_NE(std::find(journal_.begin(), journal_.end(), "Rig hit Crate"), journal_.end());
  // The crate's near face is at z = 1.5 and the capsule radius is 0.5, so the player stops short
  // of z = 1 although the move asked for 2.
  EXPECT_LT(player->transform().position().z, 1.0f);
}

TEST_F(PhysicsComponents, ControllerSizeChangesKeepWhatTheWorldAccepts) {
  // The capture has to exist before the refused radius below, or the warning would be missed.
  LogCapture log;
  GameObject* player = GameObject::Create("Player");
  auto* controller = player->AddComponent<CharacterController>();
  controller->SetHeight(1.4f);
  controller->SetCenter({0, -0.3f, 0});
  EXPECT_FLOAT_EQ(physics_.Settings(controller->id())->height, 1.4f);
  controller->SetRadius(-1);
  // The refused radius leaves the previous value of 0.5 in place.
  EXPECT_FLOAT_EQ(controller->radius(), 0.5f);
  player->SetActive(false);
  // An inactive object's controller can still be called; it reports no contact flags.
  EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "bad capsule size"));
}

TEST_F(PhysicsComponents, TeleportedObjectsMoveTheirCapsule) {
  Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition({0, 1.02f, 0});
  auto* controller = player->AddComponent<CharacterController>();
  // Moved with no frame in between, so Move itself has to start from the object's new position.
  // Starting from the capsule's old place would drag the player back towards x = 0.
  player->transform().SetPosition({10, 1.02f, 10});
  controller->Move({0, -0.1f, 0});
  EXPECT_NEAR(player->transform().position().x, 10, 1e-4f);
  EXPECT_NEAR(physics_.ControllerPosition(controller->id()).z, 10, 1e-4f);
}

}  // namespace
}  // namespace brimhold
