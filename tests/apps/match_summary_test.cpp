/*
 * Checks the match summary that each client of a shared room builds from what it saw itself. A
 * test causes something on one client, steps frames until the others have seen it, and then
 * compares the Json each summary builds. The wait matters because kills, scores and team points
 * reach the clients over the network and not at the moment of the hit. Derived fixtures run the
 * same room in another mode or with weapons by setting fields before the shared setup.
 */
#include "match_summary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "../damage/damage_match_fixture.h"
#include "equipment/item_instantiator.h"
#include "match/property_keys.h"
#include "match/round_timer.h"
#include "match/weapon_catalogue.h"
#include "weapons/weapon.h"

namespace brimhold::testing {
namespace {

namespace fs = std::filesystem;

// Gives each of the three clients a MatchSummary of its own, which lives from the end of the base
// setup to the start of the base teardown.
class MatchSummaries : public DamageMatch {
protected:
  // The base setup comes first because it provides the clients. Each summary is made inside its
  // client's With, so that it belongs to that client and hears that client's events; the round
  // test below relies on this.
  void SetUp() override {
    DamageMatch::SetUp();
    for (TestClient* client : {a_, b_, c_})
      client->With([&](NetworkService&) {
        summaries_[client] = std::make_unique<MatchSummary>();
        return 0;
      });
  }
  // Runs in the reverse order of SetUp: each summary is destroyed inside its own client's With,
  // and only then does the base take the clients down.
  void TearDown() override {
    for (auto& [client, summary] : summaries_)
      client->With([&](NetworkService&) {
        summary.reset();
        return 0;
      });
    DamageMatch::TearDown();
  }
  // Builds a new summary at each call, so calling it in a wait loop shows the latest state. The
  // client must be one of the three from SetUp: for another, operator[] would add an empty pointer
  // and Build would be called through it.
  Json Summary(TestClient& client) {
    return client.With([&](NetworkService&) { return summaries_[&client]->Build(); });
  }

  std::map<TestClient*, std::unique_ptr<MatchSummary>> summaries_;
};

TEST_F(MatchSummaries, EveryClientSummarisesTheSameRoomAndPoints) {
  Hit(*a_, *b_, 100, /*headshot=*/true);
  // Waits for the score and the death count as well as the death itself, since each may arrive in
  // a different frame.
  ASSERT_TRUE(FramesUntil([&] {
    return EveryoneSawDeaths(1) && Seen(*c_, *a_, PropertyKeys::ScoreKey) == 110 &&
           Seen(*a_, *b_, PropertyKeys::DeathsKey) == 1;
  }));
  const Json first = Summary(*a_);
  EXPECT_EQ(first["room"], kRoom);
  EXPECT_EQ(first["map"], "Capital");
  EXPECT_EQ(first["mode"], "FFA");
  EXPECT_EQ(first["round"], 1);
  ASSERT_EQ(first["players"].size(), 3u);
  // The shooter is expected first and the victim second; the other tests index the players in the
  // same way.
  const Json& shooter = first["players"][0];
  EXPECT_EQ(shooter["actorNumber"], Actor(*a_));
  EXPECT_EQ(shooter["nickname"], "a");
  EXPECT_EQ(shooter["Kills"], 1);
  EXPECT_EQ(shooter["Deaths"], 0);
  EXPECT_EQ(shooter["Score"], 110);
  EXPECT_TRUE(shooter["team"].is_string());
  EXPECT_EQ(first["players"][1]["Deaths"], 1);
  EXPECT_EQ(Summary(*b_), first);
  EXPECT_EQ(Summary(*c_), first);
  // A game that leaves the room as it stops still tells what it saw there.
  a_->With([](NetworkService& n) { return n.LeaveRoom(); });
  // Leaving takes some frames to complete, so the summary is compared only once the client is
  // really out of the room.
  ASSERT_TRUE(FramesUntil([&] { return !a_->net->InRoom(); }));
  EXPECT_EQ(Summary(*a_), first);
}

TEST_F(MatchSummaries, ANewRoundAfterACountdownCountsOneMore) {
  // Playing after Countdown takes the round from 1 to 2; the second Playing has no countdown
  // before it and adds nothing. The events are raised inside the first client's call, so the
  // second client stays at 1.
  a_->With([](NetworkService&) {
    EventHandler::OnPhaseUpdateEvent(RoundState::Countdown);
    EventHandler::OnPhaseUpdateEvent(RoundState::Playing);
    EventHandler::OnPhaseUpdateEvent(RoundState::Playing);
    return 0;
  });
  EXPECT_EQ(Summary(*a_)["round"], 2);
  EXPECT_EQ(Summary(*b_)["round"], 1);
}

TEST_F(MatchSummaries, TheSummaryIsOneJsonObjectInTheFileOrAReason) {
  // The process id in the name keeps test runs at the same time from writing to one file.
  const fs::path file = fs::temp_directory_path() / ("brimhold-summary-" + std::to_string(::getpid()) + ".json");
  std::string error;
  ASSERT_TRUE(a_->With([&](NetworkService&) { return summaries_[a_]->WriteTo(file.string(), error); }));
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::optional<Json> read = ParseJson(text.str());
  ASSERT_TRUE(read);
  // No frame is stepped between the write and this call, so the file and a newly built summary
  // must agree.
  EXPECT_EQ(*read, Summary(*a_));
  fs::remove(file);
  EXPECT_FALSE(a_->With([&](NetworkService&) { return summaries_[a_]->WriteTo("/nonexistent-dir/s.json", error); }));
  EXPECT_EQ(error, "could not write the match summary to '/nonexistent-dir/s.json'");
}

TEST_F(MatchSummaries, FreeForAllHasNoTeamScoresAndNoLadder) {
  const Json summary = Summary(*a_);
  EXPECT_FALSE(summary.contains("teamScores"));
  EXPECT_FALSE(summary["players"][0].contains("ladderPosition"));
}

// The room of the fixture in another mode.
template <GameMode Mode> class ModeSummaries : public MatchSummaries {
protected:
  // The fields are set before the shared setup so that the room is made by them; set afterwards,
  // they would come too late.
  void SetUp() override {
    mode_ = Mode;
    armed_ = Mode == GameMode::GunGame;  // the ladders come with the catalogue
    MatchSummaries::SetUp();
  }
};

using TeamSummaries = ModeSummaries<GameMode::TDM>;
using GunGameSummaries = ModeSummaries<GameMode::GunGame>;

TEST_F(TeamSummaries, TheTeamScoresAreSummarised) {
  Hit(*a_, *b_, 100);
  // The is_object check goes first because the numbers can be read only once team scores are
  // there. The sum is compared, so it does not matter which team the shooter is on.
  ASSERT_TRUE(FramesUntil([&] {
    const Json scores = Summary(*c_)["teamScores"];
    return scores.is_object() && scores["RGF"].get<int>() + scores["Marines"].get<int>() == 1;
  }));
  EXPECT_EQ(Summary(*a_)["teamScores"], Summary(*c_)["teamScores"]);
  EXPECT_EQ(Summary(*a_)["mode"], "TDM");
}

TEST_F(GunGameSummaries, EachPlayerHasALadderPosition) {
  Hit(*a_, *b_, 100);
  // One kill moves the shooter from 0 to 1, while the victim stays at 0.
  ASSERT_TRUE(FramesUntil([&] { return Summary(*c_)["players"][0]["ladderPosition"] == 1; }));
  EXPECT_EQ(Summary(*c_)["players"][1]["ladderPosition"], 0);
  EXPECT_FALSE(Summary(*c_).contains("teamScores"));
}

class ArmedSummaries : public MatchSummaries {
protected:
  void SetUp() override {
    armed_ = true;
    MatchSummaries::SetUp();
  }
};

TEST_F(ArmedSummaries, WeaponsByNameWithTheirHitsDamageAndKillsAndEachPlayersKitDrops) {
  // The name is looked up by id, so renaming the weapon in the catalogue does not break the test.
  const std::string weapon =
      a_->With([](NetworkService&) { return IWeaponCatalogue::Current().GetWeaponByID(3)->WeaponName(); });
  ASSERT_FALSE(weapon.empty());
  Hit(*a_, *b_, 40);
  Hit(*a_, *b_, 100);
  b_->With([](NetworkService&) {
    ItemInstantiator::Instance()->DeployItem(Vec3{0, 1, 0}, Vec3{}, KitType::Medic);
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] {
    return EveryoneSawDeaths(1) && Summary(*c_)["players"][1]["kitDrops"] == 1 &&
           Summary(*a_)["weapons"].contains(weapon);
  }));
  // Inside this test the name hides the fixture helper Seen that the first test calls. The
  // expected damage is 40 + 100 = 140 over two hits.
  struct Seen {
    TestClient* viewer;
    int hits;
    float damage;
  };
  // Every client hears of the kill; the hits are those the client applied: the shooter's and the victim's.
  for (const Seen& seen : {Seen{a_, 2, 140}, Seen{b_, 2, 140}, Seen{c_, 0, 0}}) {
    SCOPED_TRACE(seen.viewer->net->NickName());
    const Json summary = Summary(*seen.viewer);
    ASSERT_TRUE(summary["weapons"].contains(weapon));
    const Json& use = summary["weapons"][weapon];
    EXPECT_EQ(use["kills"], 1);
    EXPECT_EQ(use["hits"], seen.hits);
    EXPECT_NEAR(use["damage"].get<float>(), seen.damage, 1e-3f);
    EXPECT_EQ(summary["players"][0]["kitDrops"], 0);
    EXPECT_EQ(summary["players"][1]["kitDrops"], 1);
  }
}

}  // namespace
}  // namespace brimhold::testing
