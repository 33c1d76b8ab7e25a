/*
 * Feeds hand-made network items to a player owned by another client and checks what the player
 * then shows. SetUp builds the player from its template and binds it to a view; Send turns an
 * item, or a raw array of values, into a reading stream and passes it through that view. Tests
 * compare the result at once for stepped values such as health and weapon, and after running
 * frames for the smoothed aim angle and velocity.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/engine/engine_fixture.h"
#include "damage/player_damage_handler.h"
#include "net/network_object_toggle.h"
#include "net/network_player.h"
#include "net/player_data.h"
#include "net/player_stream.h"
#include "platform/engine/templates.h"
#include "platform/log/log.h"
#include "platform/net/net_view.h"
#include "platform/net/network_service.h"
#include "scenes/player_templates.h"

namespace brimhold::testing {
namespace {

// Another client's player, as the player template builds it, fed its owner's stream by hand.
class RemoteNetworkPlayer : public EngineTest {
protected:
  void SetUp() override {
    RegisterPlayerTemplates();
    GameObject* object = Instantiate("marine");
    player_ = object->GetComponent<NetworkPlayer>();
    health_ = object->GetComponent<damage::PlayerDamageHandler>();
    view_.SetInstantiation("marine", {}, Quat::Identity(), 0,
                           PlayerData::GetData(100, NetworkPlayer::NoWeaponID, Team::Marines));
    // The view is given its instantiation data first, so that the data is in place when the toggle
    // is handed the view.
    object->GetComponent<NetworkObjectToggle>()->OnNetworkInstantiate(view_);
    // The tests all rely on the player being remote. A failed ASSERT in SetUp also keeps the test
    // body from running.
    ASSERT_FALSE(player_->IsMine());
  }

  // Gives an item's values as WriteRecord lays them out, in an array that a test can damage before
  // sending it.
  static ValueArray Written(const PlayerStreamItem& item) {
    NetStream stream = NetStream::ForWriting();
    WriteRecord(stream, item);
    return stream.TakeValues();
  }
  // Taking raw values lets a test send arrays that no PlayerStreamItem would write, such as one
  // cut short.
  void Send(ValueArray values) {
    NetStream stream = NetStream::ForReading(std::move(values), 0);
    view_.Serialize(stream);
  }
  void Send(const PlayerStreamItem& item) { Send(Written(item)); }

  // An item that moves everything away from the defaults a new player starts with.
  static PlayerStreamItem Moving(float timestamp, Vec3 position, Vec3 velocity = {}) {
    PlayerStreamItem item;
    item.movement.flags =
        NetworkPlayerState::SyncPosMask | NetworkPlayerState::SyncRotMask | NetworkPlayerState::SyncVelocityMask;
    item.movement.timestamp = timestamp;
    item.movement.position = position;
    item.movement.rotation = Quat::Euler(0, 45, 0);
    item.movement.velocity = velocity;
    return item;
  }

  // Members are initialised after the EngineTest base, so Instance() is called with the test's
  // client context already in scope.
  NetView view_{NetworkService::Instance(), 5001, 5};  // someone else's
  NetworkPlayer* player_ = nullptr;
  damage::PlayerDamageHandler* health_ = nullptr;
};

// What the player shows of the last item that arrived.
struct Shown {
  float aimAngle;
  MovementState movementState;
  PlayerState weaponState;
  float health;
  int weaponId;
  float timestamp;
  Vec3 position;
  int filledStates;

  // Compares member by member, floats exactly, so even a tiny change from a rejected item makes
  // two snapshots unequal.
  bool operator==(const Shown&) const = default;
};

Shown ShownBy(const NetworkPlayer& player, const damage::PlayerDamageHandler& health) {
  const NetworkPlayerRuntimeData& runtime = *player.RuntimeData();
  return {player.AimAngle(),
          player.BodyMovementState(),
          player.BodyWeaponState(),
          health.Health(),
          player.CurrentWeaponId(),
          runtime.MostRecentState().timestamp,
          runtime.MostRecentState().position,
          runtime.FilledStates()};
}

TEST_F(RemoteNetworkPlayer, AimStatesHealthAndWeaponOfEachItemReachThePlayer) {
  struct Case {
    float aimAngle;
    MovementState movementState;
    PlayerState weaponState;
    float health;
    int weaponId;
  };
  float timestamp = 10;
  // Aim angle, both states and health change from each case to the next, so a value left over from
  // the previous item would be noticed. The last case goes back to the 100 and NoWeaponID used in
  // SetUp.
  for (const Case& c : {Case{30, MovementState::Crouched, PlayerState::Reloading, 55, 3},
                        Case{-12.5f, MovementState::Falling, PlayerState::Firing, 20, 5},
                        Case{0, MovementState::Standing, PlayerState::AimFire, 100, NetworkPlayer::NoWeaponID}}) {
    // Timestamps rise by 0.1, from 10.1 to 10.3, so each item is newer than the one before and
    // becomes the most recent state.
    PlayerStreamItem item = Moving(timestamp += 0.1f, {1, 2, 3});
    item.aimAngle = c.aimAngle;
    item.movementState = c.movementState;
    item.weaponState = c.weaponState;
    item.health = c.health;
    item.weaponId = c.weaponId;
    Send(item);
    EXPECT_EQ(player_->AimAngle(), c.aimAngle);
    EXPECT_EQ(player_->BodyMovementState(), c.movementState);
    EXPECT_EQ(player_->BodyWeaponState(), c.weaponState);
    EXPECT_EQ(health_->Health(), c.health);
    EXPECT_EQ(player_->CurrentWeaponId(), c.weaponId);
    EXPECT_EQ(player_->RuntimeData()->MostRecentState().timestamp, timestamp);
  }
}

// Each value of a whole item in turn is of the wrong type, out of range, or missing: the
// item is logged and changes nothing, its movement part included.
TEST_F(RemoteNetworkPlayer, AnItemThatFailsHalfwayChangesNothing) {
  PlayerStreamItem first = Moving(10, {1, 2, 3}, {4, 0, 0});
  first.aimAngle = 30;
  first.movementState = MovementState::Crouched;
  first.weaponState = PlayerState::Reloading;
  first.health = 55;
  first.weaponId = 3;
  Send(first);
  const Shown before = ShownBy(*player_, *health_);

  // Position and timestamp differ from the first item's, so a movement part applied before the
  // failure would show in the snapshot.
  const ValueArray good = Written(Moving(11, {7, 8, 9}, {5, 0, 0}));
  // Five movement fields and five others make ten values. The count is pinned because the code
  // below picks out the two states by index.
  ASSERT_EQ(good.size(), 10u);
  std::vector<ValueArray> failing;
  for (std::size_t i = 0; i < good.size(); ++i) {
    // The shortened copy keeps the first i values: none for i = 0, all but the last for i = 9.
    // With ten wrong types, ten shortened arrays and two out of range, 22 arrays must fail.
    ValueArray wrongType = good, missing(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(i));
    wrongType[i] = Value("wrong");
    failing.push_back(wrongType);
    failing.push_back(missing);
  }
  for (std::size_t i : {6u, 7u}) {  // movement and weapon state past their last values
    ValueArray outOfRange = good;
    outOfRange[i] = Value(std::uint8_t{200});
    failing.push_back(outOfRange);
  }
  for (const ValueArray& values : failing) {
    // A new capture for each array, so that the error from one cannot satisfy the check for the
    // next.
    LogCapture log;
    Send(values);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed deserializing.")) << Value(values).ToString();
    EXPECT_EQ(ShownBy(*player_, *health_), before) << Value(values).ToString();
  }
  // The undamaged array is accepted, which shows that the damage caused the failures and that
  // failed items do not block later ones.
  Send(good);
  EXPECT_EQ(player_->RuntimeData()->MostRecentState().position, (Vec3{7, 8, 9}));
}

TEST_F(RemoteNetworkPlayer, AimAngleAndVelocityAreSmoothedFrameByFrame) {
  PlayerStreamItem item = Moving(10, {}, {10, 0, 0});
  item.aimAngle = 40;
  Send(item);
  Frames(1);
  // One 20 ms frame: 0.02 x InterpolationSpeed (8) of the way to the aim angle, and
  // 0.02 x velocityLerpSpeed (4) of the way to the velocity.
  EXPECT_NEAR(player_->SmoothAimAngle(), 40 * 0.16f, 1e-3);
  EXPECT_NEAR(player_->Velocity().x, 10 * 0.08f, 1e-3);
  Frames(1);
  // Each frame closes the same share of the gap that remains, not of the whole. Two frames leave
  // 0.84 x 0.84 = 0.7056 of it, so the angle reaches about 11.78; the velocity reaches about 1.54.
  EXPECT_NEAR(player_->SmoothAimAngle(), 40 * (1 - 0.84f * 0.84f), 1e-3);
  EXPECT_NEAR(player_->Velocity().x, 10 * (1 - 0.92f * 0.92f), 1e-3);
  // No further item arrives, so both values settle on the last ones sent. Even the slower factor,
  // 0.92 to the power of 200, leaves a gap far below the tolerance.
  Frames(200);
  EXPECT_NEAR(player_->SmoothAimAngle(), 40, 1e-2);
  EXPECT_NEAR(player_->Velocity().x, 10, 1e-2);
}

}  // namespace
}  // namespace brimhold::testing
