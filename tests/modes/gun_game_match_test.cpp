/*
 * Checks the weapon ladder: how it is published as a room property, how players climb it by kills,
 * and how completing it ends the round. The match tests run three armed clients and compare what
 * they see, while the GunGameLadder tests build ladders directly and need no server. Kills are
 * either dealt as real hits or written to the player's property through SetKills, which skips the
 * lower steps.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/gun_game_ladders.h"
#include "equipment/player_weapon_handler.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/round_timer.h"
#include "mode_match_fixture.h"
#include "modes/gun_game_logic.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

class GunGameMatch : public ModeMatch {
protected:
  void SetUp() override { SetUpIn(GameMode::GunGame, /*armed=*/true); }

  // The ladder's order of this round as the viewer sees it.
  std::vector<std::int32_t> Published(TestClient& viewer) {
    // An absent property or one of another type yields an empty list, so callers can check the
    // size without handling null.
    return viewer.With([](NetworkService&) {
      const Value guns = RoomExtensions::GetProperty(PropertyKeys::GunGameGunsKey, Value());
      const auto* ids = guns.As<std::vector<std::int32_t>>();
      return ids ? *ids : std::vector<std::int32_t>{};
    });
  }

  // The weapon the client's own player carries first.
  int Carried(TestClient& client) {
    return client.With([](NetworkService&) {
      PlayerWeaponHandler* handler = PlayerWeaponHandler::Instance();
      return handler && !handler->LoadoutWeapons().empty() ? handler->LoadoutWeapons().front().weaponID : -1;
    });
  }

  // The reference outlives the With call that finds it, so use it only inside With of the same
  // client.
  GunGameLogic& Logic(TestClient& client) {
    return *client.With(
        [](NetworkService&) { return dynamic_cast<GunGameLogic*>(GameManager::Instance()->CurrentGameModeLogic()); });
  }

  void SetKills(TestClient& client, int kills) {
    client.With([&](NetworkService& n) {
      return PlayerExtensions::SetProperty(n.LocalPlayer(), PropertyKeys::KillsKey, kills);
    });
    // Waits until a_, the master client, sees the value, because a later kill is judged by the
    // count the master has at that moment.
    ASSERT_TRUE(FramesUntil([&] { return Seen(*a_, client, PropertyKeys::KillsKey) == kills; }));
  }
};

TEST_F(GunGameMatch, PlayersClimbTheSameLadderOneStepPerKill) {
  const std::vector<std::int32_t> ladder = Published(*a_);
  ASSERT_EQ(ladder.size(), 10u);
  for (TestClient* client : All()) {
    EXPECT_EQ(Published(*client), ladder);
    EXPECT_EQ(Carried(*client), ladder[0]);
    EXPECT_EQ(client->With([](NetworkService&) { return GameManager::Instance()->GetSpawnWeapon(); }), ladder[0]);
  }
  Hit(*a_, *b_, 100);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1) && Carried(*a_) == ladder[1]; }));
  EXPECT_TRUE(FramesUntil([&] { return Seen(*b_, *a_, PropertyKeys::KillsKey) == 1; }));
  // A death is no step: the victim comes back with the first weapon.
  EXPECT_EQ(b_->With([](NetworkService&) { return GameManager::Instance()->GetSpawnWeapon(); }), ladder[0]);
  EXPECT_EQ(a_->With([](NetworkService&) { return RoundTimer::Instance()->RoundPhase; }), RoundState::Playing);
}

TEST_F(GunGameMatch, TheLastStepsGiveNoWeaponAndNoDeployAndTheLadderEndsTheRoundForEveryone) {
  const std::vector<std::int32_t> ladder = Published(*a_);
  // With 8 kills on a ladder of ten b_ may still deploy; the next kill makes 9, which takes
  // deploying away but does not yet end the round.
  SetKills(*b_, 8);
  EXPECT_TRUE(b_->With([](NetworkService&) { return GameManager::Instance()->CanDeploy(); }));
  const int held = Carried(*b_);
  Hit(*b_, *c_, 100);  // the ninth kill: no tenth weapon, no end yet (the master saw 8)
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1) && Seen(*a_, *b_, PropertyKeys::KillsKey) == 9; }));
  EXPECT_EQ(Carried(*b_), held);
  EXPECT_FALSE(b_->With([](NetworkService&) { return GameManager::Instance()->CanDeploy(); }));
  EXPECT_EQ(a_->With([](NetworkService&) { return RoundTimer::Instance()->RoundPhase; }), RoundState::Playing);

  Hit(*b_, *a_, 100);  // the master judges this one with 9 kills: the ladder is complete
  ASSERT_TRUE(FramesUntil([&] {
    for (TestClient* client : All())
      if (client->With([](NetworkService&) { return RoundTimer::Instance()->RoundPhase; }) != RoundState::Countdown)
        return false;
    return true;
  }));
}

TEST_F(GunGameMatch, AListOfAnotherLengthIsClampedAndTheRoundChangeUnassignsTheLadder) {
  a_->With([](NetworkService&) {
    return RoomExtensions::SetProperty(PropertyKeys::GunGameGunsKey, std::vector<std::int32_t>{6, 7});
  });
  ASSERT_TRUE(FramesUntil([&] { return Published(*b_).size() == 2; }));
  // Fetched before the round changes to FFA, since the current mode's logic need not be a
  // GunGameLogic afterwards, and the checks at the end still need this one.
  GunGameLogic& logic = Logic(*b_);
  b_->With([&](NetworkService&) {
    LogCapture log;
    const GunGameWeapons* ladder = logic.GetCurrent();
    // The list now holds two weapons, so a request for step 5 is clamped to the last index, 1,
    // which is weapon 7.
    EXPECT_EQ(ladder ? ladder->GetCurrentWeapon(5) : -1, 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Probably wrong gun list"));
    EXPECT_EQ(logic.GetWeaponAtKills(-1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Kills under 0"));
    return 0;
  });

  for (TestClient* client : All())
    client->With([](NetworkService&) {
      GameManager::Instance()->SetupNextRound(GameMode::FFA, "");
      return 0;
    });
  // A list key of -1 marks that no ladder is assigned. The old logic then has no current ladder,
  // reports -1 as its winning kills and refuses to deploy.
  ASSERT_TRUE(FramesUntil(
      [&] { return Everywhere([] { return RoomExtensions::GetInt(PropertyKeys::GunGameListKey, 0) == -1; }); }));
  EXPECT_EQ(b_->With([&](NetworkService&) { return logic.GetCurrent(); }), nullptr);
  EXPECT_EQ(b_->With([&](NetworkService&) { return logic.GetWinKills(); }), -1);
  EXPECT_FALSE(b_->With([&](NetworkService&) { return logic.CanDeploy(); }));
}

TEST(GunGameLadder, AShuffledLadderIsDrawnAfreshEachTimeAndAnOrderedOneIsKept) {
  GunGameWeapons shuffled({0, true, {1, 2, 3, 4, 5, 6, 7, 8}});
  GunGameWeapons ordered({1, false, {4, 1, 9}});
  EXPECT_EQ(ordered.GetIDList(), (std::vector<int>{4, 1, 9}));
  const std::vector<int> first = shuffled.GetIDList();
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  bool changed = false;
  // A redraw can repeat the first order by chance, so up to five are tried. Eight different
  // weapons have 40320 orders, which makes five repeats in a row practically impossible.
  for (int i = 0; i < 5 && !changed; ++i) changed = shuffled.GetIDList() != first;
  EXPECT_TRUE(changed);
  EXPECT_EQ(ordered.WinningKills(), 3);
}

TEST(GunGameLadder, AnyWeaponMayComeFirstOrLast) {
  GunGameWeapons shuffled({0, true, {1, 2, 3, 4, 5}});
  std::set<int> firsts, lasts;
  // If all five weapons are equally likely, the chance that a given one never comes first in 200
  // draws is 0.8 to the power of 200, so a failure here points to a shuffle that cannot reach some
  // position.
  for (int i = 0; i < 200; ++i) {
    const std::vector<int> order = shuffled.GetIDList();
    firsts.insert(order.front());
    lasts.insert(order.back());
  }
  EXPECT_EQ(firsts, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(lasts, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(GunGameLadder, TheModeKeepsNoLadderOfNoWeapons) {
  // Ladder 0 has no weapons and is dropped, so ladder 1 sits at index 0 with its id unchanged; an
  // index into loadouts is therefore not an id.
  const GunGameLogic logic({{0, true, {}}, {1, true, {5}}});
  ASSERT_EQ(logic.loadouts.size(), 1u);
  EXPECT_EQ(logic.loadouts[0].id, 1);
}

}  // namespace
}  // namespace brimhold::testing
