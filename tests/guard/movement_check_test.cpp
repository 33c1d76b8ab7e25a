#include "guard/movement_check.h"

#include <gtest/gtest.h>

#include "character/player_movement.h"
#include "net/player_stream.h"

namespace brimhold::guard {
namespace {

ValueArray StreamAt(Vec3 position) {
  PlayerStreamItem item;
  item.movement.flags = NetworkPlayerState::SyncPosMask;
  item.movement.position = position;
  NetStream stream = NetStream::ForWriting();
  WriteRecord(stream, item);
  return stream.TakeValues();
}

const std::vector<Vec3> Spawns{{0, 0, 0}, {100, 0, 0}};
constexpr std::int32_t Body = 1001;

TEST(MovementCheck, ABodySpawnsOnlyNearASpawnPoint) {
  MovementCheck check;
  EXPECT_TRUE(check.Spawn(Body, {1, 1, 0}, &Spawns, 0));
  EXPECT_FALSE(check.Spawn(Body + 1, {50, 1, 0}, &Spawns, 0));
  EXPECT_TRUE(check.Spawn(Body + 2, {50, 1, 0}, nullptr, 0)) << "an unknown map takes any place";
}

TEST(MovementCheck, MovesWithinRunningReachPassAndTeleportsDoNot) {
  const struct {
    const char* what;
    Vec3 to;
    std::uint32_t afterMs;
    bool allowed;
  } cases[] = {
      {"a run for a second", {10, 1, 0}, 1000, true},         {"a long fall", {2, -60, 0}, 1000, true},
      {"across the map at once", {60, 1, 0}, 100, false},     {"a few metres, late", {12, 1, 0}, 400, true},
      {"onto the other spawn point", {100, 1, 1}, 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MovementCheck check;
    ASSERT_TRUE(check.Spawn(Body, {0, 1, 0}, &Spawns, 0));
    EXPECT_EQ(check.Move(Body, StreamAt(c.to), &Spawns, c.afterMs), c.allowed);
  }
}

TEST(MovementCheck, ARefusedMoveLeavesTheLastGoodPlace) {
  MovementCheck check;
  ASSERT_TRUE(check.Spawn(Body, {0, 1, 0}, &Spawns, 0));
  EXPECT_FALSE(check.Move(Body, StreamAt({60, 1, 0}), &Spawns, 100));
  EXPECT_FALSE(check.Move(Body, StreamAt({60, 1, 0}), &Spawns, 200)) << "still far from where it really was";
  EXPECT_TRUE(check.Move(Body, StreamAt({3, 1, 0}), &Spawns, 300));
}

TEST(MovementCheck, OtherViewsAndUnreadableEntriesPass) {
  MovementCheck check;
  EXPECT_TRUE(check.Move(Body, StreamAt({500, 0, 0}), &Spawns, 0)) << "not a player body";
  ASSERT_TRUE(check.Spawn(Body, {0, 1, 0}, &Spawns, 0));
  EXPECT_TRUE(check.Move(Body, ValueArray{Value("junk")}, &Spawns, 100));
  check.Forget(Body);
  EXPECT_TRUE(check.Move(Body, StreamAt({500, 0, 0}), &Spawns, 200));
}

TEST(MovementCheck, TheLimitFollowsTheRulesRunningSpeed) {
  EXPECT_EQ(MovementCheck().MaxSpeed(), MovementCheck::PushFactor * PlayerMovement::RunSpeed)
      << "the guard and the player's movement read one running speed";
  // 25 m in a second: beyond reach at the shipped speed, within it for a faster runner; and
  // 12 m, within reach at the shipped speed, beyond it for a slow one.
  const struct {
    float runSpeed;
    Vec3 to;
    bool allowed;
  } cases[] = {
      {PlayerMovementRules.runSpeed, {25, 1, 0}, false},
      {10, {25, 1, 0}, true},
      {PlayerMovementRules.runSpeed, {12, 1, 0}, true},
      {3, {12, 1, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runSpeed);
    MovementRules movement = PlayerMovementRules;
    movement.runSpeed = c.runSpeed;
    MovementCheck check(movement);
    EXPECT_EQ(check.MaxSpeed(), MovementCheck::PushFactor * c.runSpeed);
    ASSERT_TRUE(check.Spawn(Body, {0, 1, 0}, &Spawns, 0));
    EXPECT_EQ(check.Move(Body, StreamAt(c.to), &Spawns, 1000), c.allowed);
  }
}

}  // namespace
}  // namespace brimhold::guard
