/*
 * Registers player records on game objects and checks what the static lookups of PlayerStats then
 * return. A record enters the shared list when Register is called and leaves it when its object is
 * deactivated or replaced. A later record for the same player number takes over the entry, and the
 * clean-up of the earlier object must not remove it.
 */
#include "match/player_stats.h"

#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

class PlayerRecords : public EngineTest {
protected:
  // Each call makes a new object, so two records for one player sit on two objects.
  PlayerStats* Record(const char* name) { return GameObject::Create(name)->AddComponent<PlayerStats>(); }
};

TEST_F(PlayerRecords, ASecondObjectForAPlayerReplacesTheFirstWhoseRemovalLeavesTheNewEntry) {
  LogCapture log;
  PlayerStats* old = Record("first");
  old->Register(5, true, Team::All);
  // The handle is taken while the object still exists; the raw pointer cannot tell afterwards
  // whether it has gone.
  Handle<PlayerStats> oldHandle = old;
  PlayerStats* next = Record("second");
  next->Register(5, true, Team::RGF);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Already has player object! Player: 5"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Old GO"));
  // The frame lets the replaced object go. Its removal runs after next has taken entry 5, so
  // removing by player number alone would lose the new record.
  Frames(1);
  EXPECT_FALSE(oldHandle);
  ASSERT_EQ(PlayerStats::Instances().size(), 1u);
  EXPECT_EQ(PlayerStats::Find(5), next);
  EXPECT_EQ(PlayerStats::LocalPlayer(), next);
  EXPECT_EQ(next->team, Team::RGF);
  EXPECT_EQ(next->gameObject().tag, PlayerStats::LocalTag);
}

TEST_F(PlayerRecords, ARecordIsListedUntilItsObjectGoesAndStartsWithTheDefaultAmmunition) {
  PlayerStats* remote = Record("remote");
  // The second argument picks the tag: false gives the remote tag, true the local one.
  remote->Register(7, false, Team::All);
  EXPECT_EQ(remote->gameObject().tag, PlayerStats::RemoteTag);
  EXPECT_EQ(remote->BulletsInWeapon, 31);
  EXPECT_EQ(remote->SpareAmmo, 155);
  remote->SetAmmo(4, 20);
  EXPECT_EQ(remote->BulletsInWeapon, 4);
  EXPECT_EQ(PlayerStats::GetInstance(&remote->gameObject()), remote);
  EXPECT_EQ(PlayerStats::GetInstance(nullptr), nullptr);
  // Deactivating is enough, without destroying the object or running a frame.
  remote->gameObject().SetActive(false);
  EXPECT_EQ(PlayerStats::Find(7), nullptr);
  EXPECT_TRUE(PlayerStats::GetAllPlayerObjects().empty());
}

}  // namespace
}  // namespace brimhold::testing
