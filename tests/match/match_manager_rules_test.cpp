/*
 * Checks the match rules on one offline client: which deaths count as kills, when the team
 * changes, who may be damaged, and where and as what a player spawns. Tests enter a room first,
 * then set the local team through TeamHelper and call the manager, the helper or the room's spawn
 * choice directly. The recording logic stands in for a game mode to show the order of the
 * manager's calls, while the spawn tests replace the map's points with four on a line so that
 * distances can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "match/event_handler.h"
#include "match/net_object.h"
#include "match/player_stats.h"
#include "match/room_properties.h"
#include "match/team_helper.h"
#include "modes/ffa_logic.h"
#include "offline_match_fixture.h"
#include "platform/net/net_view.h"

namespace brimhold::testing {
namespace {

// A free-for-all logic for a mode of its own that notes what the match manager tells it.
class RecordingLogic : public FFALogic {
public:
  // The room property and the logic's mode have to carry this same number, or the manager would
  // not pick this logic.
  static constexpr GameMode kMode = static_cast<GameMode>(9);
  RecordingLogic() { mode = kMode; }

  // The team is noted before the base version runs, because it is All once discovery has finished.
  void OnGameModeDiscovered() override {
    teamWhenDiscovered = TeamHelper::GetOurTeam();
    FFALogic::OnGameModeDiscovered();
  }
  // The base version is not called, so a kill has no effect here beyond the note.
  void OnPlayerKill(int victim, bool, int) override { kills.push_back(victim); }

  Team teamWhenDiscovered = Team::None;
  std::vector<int> kills;
};

class MatchManagerRules : public OfflineMatch {
protected:
  // A room of the recording logic's mode; the logic is resolved on first use.
  RecordingLogic& EnterRecordingRoom() {
    EnterRoom([](PropertyTable& p) { p.Set("GameMode", static_cast<std::int32_t>(RecordingLogic::kMode)); });
    auto logic = std::make_shared<RecordingLogic>();
    // The manager's list shares ownership, which keeps the returned reference valid after the
    // local pointer is gone.
    manager_->modeLogics.push_back(logic);
    return *logic;
  }
};

TEST_F(MatchManagerRules, OnlyAnotherPlayersDeathByTheLocalPlayerIsAKill) {
  RecordingLogic& logic = EnterRecordingRoom();
  const int self = net_.LocalActorNumber();
  // The victim comes first and the killer second. Counting this call would put our own number in
  // the list, and counting the next would put 7 there twice.
  manager_->OnPlayerDeath(self, self, false, -1);  // a suicide
  manager_->OnPlayerDeath(7, 8, false, 1);         // someone else's kill
  manager_->OnPlayerDeath(7, self, true, 1);
  EXPECT_EQ(logic.kills, std::vector<int>{7});
}

TEST_F(MatchManagerRules, TheTeamIsClearedBeforeTheModeIsDiscovered) {
  RecordingLogic& logic = EnterRecordingRoom();
  TeamHelper::SetOurTeam(Team::Marines);
  // This first query triggers the discovery, so the team has to be set before it. The team goes
  // from Marines to None, which the logic sees, and then to All.
  ASSERT_EQ(manager_->CurrentGameModeLogic(), &logic);
  EXPECT_EQ(logic.teamWhenDiscovered, Team::None);
  EXPECT_EQ(TeamHelper::GetOurTeam(), Team::All);
}

TEST_F(MatchManagerRules, ChangingTheLocalTeamIsAnnounced) {
  EnterRoom();
  std::vector<Team> switched;
  // Listening starts after the room is entered, so team changes made on entry are not recorded.
  const Registration listening = EventHandler::OnTeamSwitch().Add([&](Team t) { switched.push_back(t); });
  TeamHelper::SetOurTeam(Team::Marines);
  TeamHelper::RemoveTeamAffiliation();
  EXPECT_EQ(switched, (std::vector<Team>{Team::Marines, Team::None}));
}

TEST_F(MatchManagerRules, WhoTheLocalPlayerMayDamage) {
  EnterRoom();
  TeamHelper::SetOurTeam(Team::RGF);
  const int self = net_.LocalActorNumber();
  struct Case {
    Team theirs;
    bool local, canDamageLocally, expected;
  } cases[] = {
      {Team::RGF, false, false, false}, {Team::Marines, false, false, true}, {Team::All, false, false, true},
      {Team::None, false, false, true}, {Team::RGF, true, false, false},     {Team::RGF, true, true, true},
      {Team::RGF, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "their team " << static_cast<int>(c.theirs) << ", local " << c.local
                                      << ", locally " << c.canDamageLocally);
    // The same rule is asked twice, once from a room member's "Team" property and once from a
    // PlayerStats component, and both must agree. The component is given no local flag; its actor
    // number tells whether it is ours.
    RoomMember member;
    member.ActorNumber = c.local ? self : self + 1;
    member.IsLocal = c.local;
    member.CustomProperties.Set("Team", static_cast<std::int32_t>(c.theirs));
    EXPECT_EQ(TeamHelper::CanDamage(member, c.canDamageLocally), c.expected);
    auto* stats = GameObject::Create("player")->AddComponent<PlayerStats>();
    stats->actorNumber = member.ActorNumber;
    stats->team = c.theirs;
    EXPECT_EQ(TeamHelper::LocalPlayerCanDamage(*stats, c.canDamageLocally), c.expected);
  }
  // A side of our own that is All or None can damage anyone.
  for (Team ours : {Team::All, Team::None}) {
    // Both have the same team here, which would spare the other player if we were RGF.
    TeamHelper::SetOurTeam(ours);
    RoomMember member;
    member.CustomProperties.Set("Team", static_cast<std::int32_t>(ours));
    EXPECT_TRUE(TeamHelper::CanDamage(member, false));
    auto* stats = GameObject::Create("player")->AddComponent<PlayerStats>();
    stats->actorNumber = self + 1;
    stats->team = ours;
    EXPECT_TRUE(TeamHelper::LocalPlayerCanDamage(*stats, false));
  }
}

TEST_F(MatchManagerRules, EachSideSpawnsAsItsTemplate) {
  EnterRoom();
  for (auto [team, name] :
       {std::pair{Team::RGF, "rgf"}, std::pair{Team::Marines, "marine"}, std::pair{Team::All, "marine"}}) {
    // Three spawns follow each other in one room, and All shares the marine template.
    manager_->SpawnPlayer(100, 1, team);
    ASSERT_TRUE(manager_->Player) << name;
    EXPECT_EQ(manager_->Player->GetComponent<NetObject>()->View()->TemplateName(), name);
  }
}

// The spawn choice as the game makes it: the map's points and groups, and the enemies
// from the players' records, every point of a real map too near one enemy but one.
class SpawnChoice : public OfflineMatch {
protected:
  void SetUp() override {
    OfflineMatch::SetUp();
    EnterRoom();
    room_ = RoomProperties::Instance();
    // The map's own points and groups are dropped so that the four points below are the whole
    // choice.
    room_->AllSpawnPoints.clear();
    room_->spawnPointGroups.clear();
    for (float x : {0.0f, 100.0f, 200.0f, 300.0f}) {
      GameObject* point = GameObject::Create("point");
      point->transform().SetPosition({x, 0, 0});
      room_->AllSpawnPoints.emplace_back(point);
    }
    // A point is acceptable when its nearest enemy is at least 65 away and less than 200.
    room_->MinimumSpawnDistanceFromEnemies = 65;
    room_->MaximumSpawnDistanceFromEnemies = 200;
  }
  // Also used for team-mates. The counter gives each player a new actor number above the local
  // one, so none is taken for the local player.
  void Enemy(Vec3 at, Team team) {
    GameObject* player = GameObject::Create("enemy");
    player->transform().SetPosition(at);
    player->AddComponent<PlayerStats>()->Register(net_.LocalActorNumber() + static_cast<int>(++enemies_), false, team);
  }
  // The point the spawn was offset from, and the offset.
  struct Spawned {
    float point;
    Vec3 offset;
  };
  // GetSpawn returns a point already moved by up to 1 on x and z. With points 100 apart the
  // nearest x still identifies it: 99.4 means point 100 and an offset of -0.6. Starting from 0 is
  // valid because 0 is itself one of the points.
  Spawned Spawn(Team team) {
    const Vec3 at = room_->GetSpawn(team);
    float nearest = 0;
    for (const auto& point : room_->AllSpawnPoints)
      if (std::abs(point->transform().position().x - at.x) < std::abs(nearest - at.x))
        nearest = point->transform().position().x;
    return {nearest, at - Vec3{nearest, 0, 0}};
  }
  RoomProperties* room_ = nullptr;
  std::size_t enemies_ = 0;
};

TEST_F(SpawnChoice, TheOnlyPointInTheEnemyBandIsTaken) {
  TeamHelper::SetOurTeam(Team::RGF);
  // The distances from this enemy are 0, 100, 200 and 300. Point 200 lies exactly on the maximum
  // and is not taken. Were the team-mate counted as an enemy, point 100 would be lost too.
  Enemy({0, 0, 0}, Team::Marines);
  Enemy({100, 0, 0}, Team::RGF);  // a team-mate is no enemy
  bool movedX = false, movedZ = false;
  // The offset is random, so a single draw may be zero on an axis; the flags ask for movement at
  // least once in twenty.
  for (int i = 0; i < 20; ++i) {
    const Spawned spawned = Spawn(Team::RGF);
    EXPECT_EQ(spawned.point, 100);
    EXPECT_LE(std::abs(spawned.offset.x), 1.0f);
    EXPECT_LE(std::abs(spawned.offset.z), 1.0f);
    EXPECT_EQ(spawned.offset.y, 0);
    movedX |= spawned.offset.x != 0;
    movedZ |= spawned.offset.z != 0;
  }
  EXPECT_TRUE(movedX && movedZ) << "never moved off the point sideways";
}

TEST_F(SpawnChoice, TheSidesGroupIsPreferredAmongAcceptablePoints) {
  TeamHelper::SetOurTeam(Team::RGF);
  // The distances are 150, 50, 50 and 150. The other side's group holds point 0, so the ten draws
  // show that the group decides: an even choice between the two would give 300 each time in one
  // run of 1024.
  Enemy({150, 0, 0}, Team::Marines);  // 0 and 300 are acceptable
  room_->spawnPointGroups.push_back({Team::Marines, {room_->AllSpawnPoints[0]}});
  room_->spawnPointGroups.push_back({Team::RGF, {room_->AllSpawnPoints[3]}});
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Spawn(Team::RGF).point, 300);
}

}  // namespace
}  // namespace brimhold::testing
