/*
 * Drives the movement check directly, without a server, by passing it spawns, stream entries and a
 * clock in milliseconds. A spawn starts the tracking of a body, later moves are judged against its
 * last accepted place and the time gone by, and Forget ends the tracking. Each answer is a cause
 * for refusal or null. Since the check keeps state between calls, the tests use a fresh one
 * wherever cases must not influence each other.
 */
#include "guard/movement_check.h"

#include <gtest/gtest.h>

#include "character/player_movement.h"
#include "net/player_stream.h"

namespace brimhold::guard {
namespace {

constexpr std::int32_t Body = 1001;
constexpr std::int32_t Owner = 1;

// Builds the entry with the same writer the game's stream uses. The position flag is set because
// the item carries its position as one of several optional parts.
protocol::StreamEntry EntryAt(Vec3 position, std::int32_t viewId = Body) {
  PlayerStreamItem item;
  item.movement.flags = NetworkPlayerState::SyncPosMask;
  item.movement.position = position;
  NetStream stream = NetStream::ForWriting();
  WriteRecord(stream, item);
  protocol::StreamEntry entry;
  entry.viewId = viewId;
  entry.values = stream.TakeValues();
  return entry;
}

// The check returns the reason for a refusal, so null means the call was let through.
bool Accepted(const char* cause) { return cause == nullptr; }

// The spawn points lie 100 m apart, which leaves (50, 1, 0) far from both.
const MapRules Map{{{0, 0, 0}, {100, 0, 0}}, {}};

TEST(MovementCheck, ABodySpawnsOnlyNearASpawnPointOfAKnownMap) {
  MovementCheck check;
  EXPECT_TRUE(Accepted(check.Spawn(Body, Owner, {1, 1, 0}, &Map, 0)));
  EXPECT_FALSE(Accepted(check.Spawn(Body + 1, Owner + 1, {50, 1, 0}, &Map, 0)));
  // The same place as the accepted spawn above, so only the missing map can be the reason.
  EXPECT_FALSE(Accepted(check.Spawn(Body + 2, Owner + 2, {1, 1, 0}, nullptr, 0))) << "an unknown map takes no place";
}

TEST(MovementCheck, MovesWithinRunningReachPassAndTeleportsDoNot) {
  // Moves start from (0, 1, 0). Height is judged by direction: falling about 61 m in a second
  // passes, while rising 499 m in the same time does not.
  const struct {
    const char* what;
    Vec3 to;
    std::uint32_t afterMs;
    bool allowed;
  } cases[] = {
      {"a run for a second", {10, 1, 0}, 1000, true},
      {"a long fall", {2, -60, 0}, 1000, true},
      {"a jump", {1, 2.6f, 0}, 300, true},
      {"across the map at once", {60, 1, 0}, 100, false},
      {"onto the other spawn point", {100, 1, 1}, 100, false},
      {"straight up, flying", {0, 500, 0}, 1000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new check for each case, so that no case starts from another's place or used-up budget.
    MovementCheck check;
    ASSERT_TRUE(Accepted(check.Spawn(Body, Owner, {0, 1, 0}, &Map, 0)));
    EXPECT_EQ(Accepted(check.Move(Body, EntryAt(c.to), &Map, c.afterMs)), c.allowed);
  }
}

TEST(MovementCheck, TheBudgetRunsOverTimeNotPerEntry) {
  // 168 m/s in entries 50 ms apart: each alone is a short step.
  MovementCheck cheat, honest;
  ASSERT_TRUE(Accepted(cheat.Spawn(Body, Owner, {0, 1, 0}, &Map, 0)));
  ASSERT_TRUE(Accepted(honest.Spawn(Body, Owner, {0, 1, 0}, &Map, 0)));
  int refused = 0;
  for (int i = 1; i <= 40; ++i) {
    // After 40 entries, two seconds have passed; the cheat claims to be 336 m away and the honest
    // runner 14 m.
    const std::uint32_t now = static_cast<std::uint32_t>(i) * 50;
    if (!Accepted(cheat.Move(Body, EntryAt({8.4f * static_cast<float>(i), 1, 0}), &Map, now))) ++refused;
    EXPECT_TRUE(Accepted(honest.Move(Body, EntryAt({0.35f * static_cast<float>(i), 1, 0}), &Map, now)))
        << "7 m/s, entry " << i;
  }
  // Leaves room for up to ten early entries to pass on the budget before the rest are refused.
  EXPECT_GE(refused, 30);
}

TEST(MovementCheck, EntriesAStallBunchedTogetherPass) {
  MovementCheck check;
  ASSERT_TRUE(Accepted(check.Spawn(Body, Owner, {0, 1, 0}, &Map, 0)));
  // A second and a half of running arrives at once.
  for (int i = 1; i <= 15; ++i)
    EXPECT_TRUE(Accepted(check.Move(Body, EntryAt({0.7f * static_cast<float>(i), 1, 0}), &Map, 1500)));
}

TEST(MovementCheck, AMemberRespawnsNoFasterThanTheGameRespawns) {
  MovementCheck check;
  int refused = 0;
  // Ten spawns within 900 ms, each with a new view but the same owner. A limit kept per view would
  // let them all through, so it has to follow the owner.
  for (int i = 0; i < 10; ++i)
    if (!Accepted(check.Spawn(Body + i, Owner, {0, 1, 0}, &Map, static_cast<std::uint32_t>(i) * 100))) ++refused;
  EXPECT_GE(refused, 7);
  // 6.1 seconds after the last attempt, the owner may spawn again; the next line uses the same
  // millisecond to show that owners don't share a limit.
  EXPECT_TRUE(Accepted(check.Spawn(Body + 20, Owner, {0, 1, 0}, &Map, 7000))) << "respawned after lying dead";
  EXPECT_TRUE(Accepted(check.Spawn(Body + 21, Owner + 1, {0, 1, 0}, &Map, 7000))) << "another member";
}

TEST(MovementCheck, ARefusedMoveLeavesTheLastGoodPlace) {
  MovementCheck check;
  ASSERT_TRUE(Accepted(check.Spawn(Body, Owner, {0, 1, 0}, &Map, 0)));
  EXPECT_FALSE(Accepted(check.Move(Body, EntryAt({60, 1, 0}), &Map, 100)));
  // Had the refused place been stored, this entry would be a move of zero metres and pass. The 3 m
  // step below passes because it is measured from the spawn.
  EXPECT_FALSE(Accepted(check.Move(Body, EntryAt({60, 1, 0}), &Map, 200))) << "still far from where it really was";
  EXPECT_TRUE(Accepted(check.Move(Body, EntryAt({3, 1, 0}), &Map, 300)));
  EXPECT_FALSE(Accepted(check.Move(Body, EntryAt({3, 1, 0}), nullptr, 400))) << "the room's map is no longer known";
}

TEST(MovementCheck, OtherViewsAndUnreadableEntriesPass) {
  MovementCheck check;
  // No spawn was recorded for this view, so there is no place to measure from and the entry is let
  // through.
  EXPECT_TRUE(Accepted(check.Move(Body, EntryAt({500, 0, 0}), &Map, 0))) << "not a player body";
  ASSERT_TRUE(Accepted(check.Spawn(Body, Owner, {0, 1, 0}, &Map, 0)));
  protocol::StreamEntry junk;
  junk.viewId = Body;
  junk.values = ValueArray{Value("junk")};
  EXPECT_TRUE(Accepted(check.Move(Body, junk, &Map, 100)));
  // After this the view is unknown again, so a jump of 500 m passes like the first entry did.
  check.Forget(Body);
  EXPECT_TRUE(Accepted(check.Move(Body, EntryAt({500, 0, 0}), &Map, 200)));
}

TEST(MovementCheck, TheLimitFollowsTheRulesRunningSpeed) {
  // Compared exactly, so both sides must come from the same constant and the same multiplication.
  EXPECT_EQ(MovementCheck().MaxSpeed(), MovementCheck::PushFactor * PlayerMovement::RunSpeed)
      << "the guard and the player's movement read one running speed";
  // 18 m in a second: beyond reach at the shipped speed, within it for a faster runner; and
  // 12 m, within reach at the shipped speed, beyond it for a slow one.
  const struct {
    float runSpeed;
    Vec3 to;
    bool allowed;
  } cases[] = {
      {PlayerMovementRules.runSpeed, {18, 1, 0}, false},
      {10, {18, 1, 0}, true},
      {PlayerMovementRules.runSpeed, {12, 1, 0}, true},
      {3, {12, 1, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runSpeed);
    // Only the running speed differs from the shipped rules; the limit must scale with it, for
    // instance to ten times PushFactor in the second case.
    MovementRules movement = PlayerMovementRules;
    movement.runSpeed = c.runSpeed;
    MovementCheck check(movement);
    EXPECT_EQ(check.MaxSpeed(), MovementCheck::PushFactor * c.runSpeed);
    ASSERT_TRUE(Accepted(check.Spawn(Body, Owner, {0, 1, 0}, &Map, 0)));
    EXPECT_EQ(Accepted(check.Move(Body, EntryAt(c.to), &Map, 1000)), c.allowed);
  }
}

}  // namespace
}  // namespace brimhold::guard
