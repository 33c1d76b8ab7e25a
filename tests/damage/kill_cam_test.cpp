/*
 * Puts a kill camera among three registered remote players and checks whom it watches, where it
 * stands and how Jump moves it on. SetTarget picks the killer by actor number, with a default
 * object if there is none. The list that Jump cycles through is filled only after about a second,
 * so the tests that press it run 60 frames first.
 */
#include "damage/kill_cam.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "match/player_stats.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/components/collider.h"

namespace brimhold::testing {
namespace {

// Three remote players, two of them with one nickname, and the camera of a dead local
// player that starts at once.
class KillCamTest : public EngineTest {
protected:
  // Actors 4, 5 and 6 stand at x = 40, 50 and 60, and actor n is players_[n - 4]. Actors 4 and 5
  // share the name Sam, so a lookup by name would confuse them.
  KillCamTest() {
    for (int actor : {4, 5, 6}) {
      GameObject* body = GameObject::Create(actor == 6 ? "Kim" : "Sam");
      // The watch list depends on this tag; a test below removes it to empty the list.
      body->tag = PlayerStats::RemoteTag;
      body->transform().SetPosition({static_cast<float>(actor) * 10, 0, 0});
      body->AddComponent<PlayerStats>()->Register(actor, false, Team::None);
      players_.push_back(body);
    }
    fallback_ = GameObject::Create("ragdoll");
    GameObject* object = GameObject::Create("KillCamera");
    camera_ = object->AddComponent<KillCam>();
    camera_->defaultTransform = fallback_;
    // Without smoothing the camera is at its place after a few frames and can be compared exactly.
    camera_->SmoothMovement = false;
  }

  std::vector<GameObject*> players_;
  GameObject* fallback_ = nullptr;
  KillCam* camera_ = nullptr;
};

TEST_F(KillCamTest, ItWatchesTheKillerByActorNumberAlsoWhenNamesAreShared) {
  // Both players called Sam are asked for in turn, so always taking the first or the last match
  // would fail once.
  for (int killer : {5, 4}) {
    camera_->SetTarget(killer);
    Frames(3);
    EXPECT_EQ(camera_->WatchedActor(), killer);
    EXPECT_EQ(camera_->target.Get(), players_[static_cast<std::size_t>(killer - 4)]);
    // The orbit at `distance` around the killer, raised by a unit.
    EXPECT_NEAR(
        Vec3::Distance(camera_->transform().position(), camera_->target->transform().position() + Vec3{0, 1, 0}),
        camera_->distance, 1e-3f);
  }
}

TEST_F(KillCamTest, AKillerWhoLeftGivesTheDefaultTargetUntilThePlayerCycles) {
  // No player is registered as actor 9, as when the killer has left the room.
  camera_->SetTarget(9);
  Frames(1);
  EXPECT_EQ(camera_->target.Get(), fallback_);
  EXPECT_EQ(camera_->WatchedActor(), 0);
  Frames(60);  // the watch list is filled after a second
  VirtualInput::Current().PressButton(InputAction::Jump);
  Frames(1);
  // Released for a frame, so that a later press counts as a new one.
  VirtualInput::Current().ReleaseButton(InputAction::Jump);
  Frames(1);
  EXPECT_TRUE(camera_->isSearch);
  EXPECT_NE(camera_->WatchedActor(), 0);
}

TEST_F(KillCamTest, JumpCyclesThroughTheWatchablePlayers) {
  camera_->SetTarget(5);
  Frames(60);
  ASSERT_EQ(camera_->OtherList.size(), 3u);
  std::vector<int> order;
  // Four presses for three players, one more than a full round, to show the wrap. The index starts
  // at 0 and moves before it is used: 1, 2, then back to 0, then 1.
  for (int press = 0; press < 4; ++press) {
    VirtualInput::Current().PressButton(InputAction::Jump);
    Frames(1);
    VirtualInput::Current().ReleaseButton(InputAction::Jump);
    Frames(1);
    order.push_back(camera_->CurrentOther);
    EXPECT_EQ(camera_->target.Get(), camera_->OtherList[static_cast<std::size_t>(camera_->CurrentOther)].Get());
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(KillCamTest, WithNoWatchablePlayersJumpKeepsTheKiller) {
  // The players still exist and stay registered, so the killer can be found although nobody is
  // left to cycle through.
  for (GameObject* player : players_) player->tag = "Untagged";
  camera_->SetTarget(6);
  Frames(60);
  VirtualInput::Current().PressButton(InputAction::Jump);
  Frames(2);
  EXPECT_FALSE(camera_->isSearch);
  EXPECT_EQ(camera_->WatchedActor(), 6);
}

TEST_F(KillCamTest, AnglesAreClampedAndPitchStaysInItsLimits) {
  struct Case {
    float angle, clamped;
  };
  // At most one full turn is taken off or added before clamping: 370 becomes 10 and -370 becomes
  // -10, but -700 becomes -340 and is cut to -20. Full wrapping would have given 20.
  for (const Case& c : {Case{30, 30}, Case{100, 80}, Case{-30, -20}, Case{370, 10}, Case{-370, -10}, Case{-700, -20}})
    EXPECT_FLOAT_EQ(KillCam::ClampAngle(c.angle, -20, 80), c.clamped) << c.angle;
  camera_->SetTarget(5);
  // Set directly on the field, so the limit has to be applied while the camera updates.
  camera_->y = 200;
  Frames(2);
  EXPECT_FLOAT_EQ(camera_->y, 80);
  const float x = camera_->x;
  Frames(5);  // no touch: the orbit stays where it was
  EXPECT_FLOAT_EQ(camera_->x, x);
}

TEST_F(KillCamTest, AWallBehindTheTargetPullsTheCameraInUnlessItIsTooClose) {
  for (const float wall : {3.0f, 1.0f}) {
    camera_->SetTarget(5);
    // Undoes the pull-in of the round before, so the second wall is judged from the full distance.
    camera_->hitDistance = camera_->distance;
    Frames(1);
    const Vec3 centre = players_[1]->transform().position();
    const Vec3 away = (camera_->transform().position() - centre).Normalized();
    GameObject* board = GameObject::Create("Wall");
    // The board is 0.1 thick and its centre is 0.05 beyond `wall`, so the face towards the target
    // is exactly `wall` away.
    board->transform().SetPositionAndRotation(centre + away * (wall + 0.05f), Quat::LookRotation(away));
    board->AddComponent<Collider>(ColliderShape::Box({8, 8, 0.1f}));
    // Long enough for hitDistance to settle at its final value.
    Frames(150);
    // A wall at 3 brings the camera in to 3; one at 1 is too close and is ignored, leaving the
    // full distance.
    EXPECT_NEAR(camera_->hitDistance, wall == 3.0f ? 3.0f : camera_->distance, 0.05f) << wall;
    Destroy(board);
    // Lets the board disappear before the next round places its own.
    Frames(1);
  }
}

}  // namespace
}  // namespace brimhold::testing
