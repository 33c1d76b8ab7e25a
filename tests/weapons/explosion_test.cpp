/*
 * Places players around an explosion at the origin and checks who is hit and for how much. Each
 * player is a registered record with a tag and a box collider, and hits are collected straight
 * from the explosion without applying them.
 */
#include <gtest/gtest.h>

#include <set>

#include "damage/explosion_damage.h"
#include "match/player_stats.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/physics/components/collider.h"
#include "weapons/explosion.h"

namespace brimhold::testing {
namespace {

// Players around an explosion at the origin, each a registered record with a body.
class ExplosionReach : public EngineTest {
protected:
  // The tag must agree with the ownership flag, so both are derived from the same argument.
  PlayerStats* Player(int actor, Vec3 at, Team team, bool mine = false) {
    GameObject* body = GameObject::Create("Player " + std::to_string(actor));
    body->tag = mine ? PlayerStats::LocalTag : PlayerStats::RemoteTag;
    body->transform().SetPosition(at);
    body->AddComponent<Collider>(ColliderShape::Box({0.8f, 2, 0.8f}));
    auto* stats = body->AddComponent<PlayerStats>();
    stats->Register(actor, mine, team);
    return stats;
  }

  // Creates a new explosion on each call. Hits are keyed by actor number, so a player reported
  // twice would show up once.
  std::map<int, float> Hits(float radius = 8.5f, float damage = 100) {
    auto* blast = GameObject::Create("Explosion")->AddComponent<LocalExplosion>();
    blast->explosionRadius = radius;
    blast->explosionDamage = damage;
    std::map<int, float> hits;
    for (const LocalExplosion::Hit& hit : blast->FindHits()) hits[hit.player->actorNumber] = hit.damage;
    return hits;
  }
};

TEST_F(ExplosionReach, TheThrowerIsAlwaysHitTeamMatesOnlyWhereEveryoneIsAnEnemy) {
  struct Case {
    Team ours, mate, enemy;
    std::set<int> hit;
  };
  // With two sides, the mate, actor 2, is spared. When all share All or None there are no mates,
  // and everyone is hit.
  for (const Case& c :
       {Case{Team::RGF, Team::RGF, Team::Marines, {1, 3}}, Case{Team::Marines, Team::Marines, Team::RGF, {1, 3}},
        Case{Team::All, Team::All, Team::All, {1, 2, 3}}, Case{Team::None, Team::None, Team::None, {1, 2, 3}}}) {
    Player(1, {0, 1, 2}, c.ours, true);
    Player(2, {2, 1, 0}, c.mate);
    Player(3, {-2, 1, 0}, c.enemy);
    Frames(1);
    std::set<int> hit;
    for (const auto& [actor, damage] : Hits()) hit.insert(actor);
    EXPECT_EQ(hit, c.hit) << static_cast<int>(c.ours);
    // The next case reuses actors 1 to 3, so these are destroyed and a frame is run before it
    // starts.
    for (PlayerStats* stats : PlayerStats::GetAllPlayerObjects()) Destroy(&stats->gameObject());
    Frames(1);
  }
}

TEST_F(ExplosionReach, DamageFallsWithDistanceAndStopsAtTheRadiusButNotAtAWall) {
  // Damage is 100 times one minus distance over 8.5: at 2 that is 76.47, at 4 it is 52.94 and at
  // 8.4 it is 1.18. Actor 3's box is 0.8 deep, so even its nearest face, at 8.6, lies outside.
  Player(1, {0, 0, 2}, Team::None, true);
  Player(2, {0, 0, 8.4f}, Team::None);
  Player(3, {0, 0, -9}, Team::None);  // beyond the radius
  Player(4, {4, 0, 0}, Team::None);   // behind a wall
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({2, 0, 0});
  wall->AddComponent<Collider>(ColliderShape::Box({0.3f, 4, 4}));
  Frames(1);
  const std::map<int, float> hits = Hits();
  // Stops the test before at() could throw for a missing player.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits.at(1), 76.47f, 0.005f);
  EXPECT_NEAR(hits.at(2), 1.18f, 0.005f);
  EXPECT_NEAR(hits.at(4), 52.94f, 0.005f);  // the wall between changes nothing
  EXPECT_TRUE(Hits(0).empty());             // no radius, no damage
}

}  // namespace
}  // namespace brimhold::testing
