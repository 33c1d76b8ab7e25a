/*
 * Checks how a bullet loses damage to distance and surfaces, first through the bare calculation
 * and then by firing along the range. SetUp finds what lies on the path and returns the flight
 * time, and the frames that follow deliver the hits as they fall due. A bullet that is done is
 * deactivated and goes back to its pool, so tests can still read its counters afterwards. Tests
 * with several rows destroy their boards and step a frame, or the next bullet would meet them too.
 */
#include <gtest/gtest.h>

#include "platform/engine/object_registry.h"
#include "platform/physics/components/rigidbody.h"
#include "shooting_range.h"

namespace brimhold::testing {
namespace {

// One hit: the damage carried up to it, the distance from the muzzle, the loss of the surface and
// the multiplier on that loss, then the damage dealt and the damage left.
struct HitRow {
  const char* what;
  float carried, distance, loss, penetration;
  float delivered, remaining;
};

TEST(DamageAtHit, FalloffThenPenetrationNeverBelowZero) {
  const HitRow rows[] = {
      {"the worked example's board", 30, 10, 15, 1, 29.99f, 14.99f},
      {"the worked example's body part", 14.99f, 12, 5, 1, 14.9756f, 9.9756f},
      {"a larger multiplier loses more", 30, 0, 15, 2, 30, 0},
      {"concrete stops a weak bullet", 60, 5, 100, 1, 59.9975f, 0},
      {"falloff alone uses it up", 1, 150, 50, 1, 0, 0},
      {"no penetration loss", 20, 100, 100, 0, 19, 19},
  };
  for (const HitRow& row : rows) {
    // Delivered is carried - 0.0001 × distance², and remaining is delivered - loss × penetration,
    // both stopping at 0. For the first row 30 - 0.01 = 29.99, then 29.99 - 15 = 14.99, which the
    // second row carries on.
    const HitDamage damage = DamageAtHit(row.carried, row.distance, row.loss, row.penetration);
    EXPECT_NEAR(damage.delivered, row.delivered, 1e-4f) << row.what;
    EXPECT_NEAR(damage.remaining, row.remaining, 1e-4f) << row.what;
  }
}

TEST(LocalBulletSurfaces, TagsNameTheirMaterialExactlyAndAnythingElseIsUntagged) {
  // This test has no fixture to provide a context, so it makes and enters its own before it
  // touches the surface table.
  ClientContext context{"surfaces"};
  ContextScope scope{context};
  const struct {
    const char* tag;
    HitSurface surface;
    float loss;
  } rows[] = {{"Concrete", HitSurface::Concrete, 100}, {"Wood", HitSurface::Wood, 15},
              {"Cardboard", HitSurface::Cardboard, 5}, {"Metal", HitSurface::Metal, 100},
              {"Untagged", HitSurface::Untagged, 50},  {"BodyPart", HitSurface::BodyPart, 5},
              {"Glass", HitSurface::Untagged, 50},     {"wood", HitSurface::Untagged, 50}};
  for (const auto& row : rows) {
    EXPECT_EQ(LocalBullet::GetSurface(row.tag), row.surface) << row.tag;
    EXPECT_EQ(LocalBullet::SurfaceDamageImpact(row.surface), row.loss) << row.tag;
  }
  // Registering a surface again replaces its loss, here 15 with 40.
  LocalBullet::RegisterSurface(HitSurface::Wood, 40);
  EXPECT_EQ(LocalBullet::SurfaceDamageImpact(HitSurface::Wood), 40);
}

using LocalBulletTest = ShootingRange;

TEST_F(LocalBulletTest, WorkedExampleThroughABoardIntoABodyPart) {
  Board(10, "Wood");
  RecordingBodyPart* part = Target(12);
  LocalBullet* bullet = Fire(30);
  // Both hits are known before any frame has run, because SetUp traces the whole path at once.
  EXPECT_EQ(bullet->HitCount(), 2);
  // The returned time is that of the last hit, 12 m at 600 m/s = 0.02 s.
  EXPECT_NEAR(flightTime_, 12.0f / 600, 1e-4f);
  Frames(5);
  ASSERT_EQ(part->hits.size(), 1u);
  EXPECT_NEAR(part->hits[0].damage, 14.9756f, 1e-3f);
  EXPECT_EQ(part->hits[0].weaponID, 7);
  EXPECT_NEAR(part->hits[0].hitPoint.z, 12, 1e-3f);
  EXPECT_NEAR(bullet->CurrentDamage(), 9.9756f, 1e-3f);
  EXPECT_FALSE(bullet->gameObject().activeSelf()) << "the last hit delivered, the bullet is recycled";
}

TEST_F(LocalBulletTest, EachSurfaceCostsItsLossBeforeWhatLiesBehind) {
  const struct {
    const char* tag;
    float loss;
  } rows[] = {{"Concrete", 100}, {"Wood", 15}, {"Cardboard", 5}, {"Metal", 100}, {"Untagged", 50}, {"Plaster", 50}};
  for (const auto& row : rows) {
    GameObject* board = Board(1, row.tag);
    RecordingBodyPart* part = Target(2);
    // 300 leaves damage over even after the largest loss of 100, so every row still reaches the
    // target.
    Fire(300);
    Frames(3);
    ASSERT_EQ(part->hits.size(), 1u) << row.tag;
    // Distance takes 0.0001 at 1 m and 0.0004 at 2 m. Behind wood that leaves 300 - 0.0001 - 15 -
    // 0.0004 = 284.9995.
    EXPECT_NEAR(part->hits[0].damage, 300 - 0.0001f - row.loss - 0.0004f, 1e-3f) << row.tag;
    Destroy(board);
    Destroy(&part->gameObject());
    Frames(1);
  }
}

TEST_F(LocalBulletTest, ConcreteStopsABulletWeakerThanItsLoss) {
  Board(5, "Concrete");
  RecordingBodyPart* behind = Target(8);
  LocalBullet* bullet = Fire(60);
  Frames(5);
  EXPECT_TRUE(behind->hits.empty());
  // The one hit delivered is the concrete itself. It takes all of the 59.9975 left at 5 m, so the
  // path ends there.
  EXPECT_EQ(bullet->DeliveredHits(), 1);
  EXPECT_FALSE(bullet->gameObject().activeSelf());
}

TEST_F(LocalBulletTest, ABulletSpentByDistanceDealsNothingAndStops) {
  RecordingBodyPart* far = Target(150);
  RecordingBodyPart* farther = Target(160);
  // At 150 m the falloff is 0.0001 × 22500 = 2.25, more than the 1 carried. The high speed makes
  // the flight about 0.05 s, short enough for the few frames below.
  LocalBullet* bullet = Fire(1, 1, 3000);
  Frames(5);
  EXPECT_TRUE(far->hits.empty());
  EXPECT_TRUE(farther->hits.empty());
  EXPECT_EQ(bullet->CurrentDamage(), 0);
  EXPECT_FALSE(bullet->gameObject().activeSelf());
}

TEST_F(LocalBulletTest, HitsLandAfterTheFlightTimeOnePerFrame) {
  RecordingBodyPart* first = Target(50);
  RecordingBodyPart* second = Target(50.5f);
  LocalBullet* bullet = Fire(100, 1, 100);
  // The time of the second target, 50.5 m at 100 m/s. The first is due at 0.5 s, so the wait below
  // ends before either.
  EXPECT_NEAR(flightTime_, 0.505f, 1e-4f);
  Wait(0.48);
  EXPECT_TRUE(first->hits.empty());
  // Both are due by the frame after 0.505 s; they come on consecutive frames.
  while (first->hits.empty()) Frames(1);
  EXPECT_TRUE(second->hits.empty());
  Frames(1);
  EXPECT_EQ(second->hits.size(), 1u);
  EXPECT_FALSE(bullet->gameObject().activeSelf());
}

TEST_F(LocalBulletTest, AShotIntoTheSkyReportsTheTemplateLifetimeAndIsRecycledAfterItsLife) {
  LocalBullet* bullet = Fire(30, 1, 600, 1);
  // With nothing hit, SetUp returns the lifetime of the bullet's template, not the LifeTime of 1 s
  // passed to Fire. The latter decides when the bullet is recycled, between the two waits below.
  EXPECT_EQ(flightTime_, bullet->lifetime);
  Wait(0.9);
  EXPECT_TRUE(bullet->gameObject().activeSelf());
  // The tolerance of 20 m is about 0.03 s of flight at this speed.
  EXPECT_NEAR(bullet->transform().position().z, 600 * Time::Current().time(), 20);
  Wait(0.2);
  EXPECT_FALSE(bullet->gameObject().activeSelf());
}

TEST_F(LocalBulletTest, TheShootersOwnBodyIsPassedThrough) {
  GameObject* shooter = GameObject::Create("Shooter");
  // A child of the shooter, so the bullet must recognise the whole hierarchy as its own and not
  // just the root object.
  auto* own = GameObject::Create("Own hit box", &shooter->transform());
  own->tag = "BodyPart";
  own->transform().SetPosition({0, 0, 0.5f});
  own->AddComponent<Collider>(ColliderShape::Box({1, 1, 0.1f}));
  auto* ownPart = own->AddComponent<RecordingBodyPart>();
  RecordingBodyPart* enemy = Target(10);
  GameObject* object = SpawnPooled("LocalBullet", Vec3::Zero(), Quat::Identity());
  auto* bullet = object->GetComponent<LocalBullet>();
  // Must be set before SetUp, which already picks the hits. Fire calls SetUp itself, so the bullet
  // is spawned by hand here.
  bullet->Shooter = shooter;
  LocalProjectileInfo info({}, {}, 600, 7, 30, 15, 1);
  info.LifeTime = 1;
  bullet->SetUp(info);
  Frames(3);
  EXPECT_TRUE(ownPart->hits.empty());
  EXPECT_EQ(enemy->hits.size(), 1u);
}

TEST_F(LocalBulletTest, BulletHolesInSceneryOnlyAndNeverOnAGoneBoard) {
  GameObject* board = Board(10, "Wood");
  RecordingBodyPart* part = Target(20);
  Fire(100);
  Frames(3);
  ASSERT_EQ(board->transform().childCount(), 1u);
  EXPECT_EQ(part->transform().childCount(), 0u) << "no hole in a body part";
  // The hole is a child of the board it was made in, so it is destroyed along with it.
  Handle<GameObject> hole = &board->transform().GetChild(0)->gameObject();
  Destroy(board);
  Frames(1);
  EXPECT_FALSE(hole);
  GameObject* next = Board(10, "Metal");
  Fire(100);
  Frames(3);
  ASSERT_EQ(next->transform().childCount(), 1u) << "the pool dropped the destroyed hole and made a new one";
}

TEST_F(LocalBulletTest, ABulletPushesALooseBodyByItsImpactForceAndLeavesAKinematicOneStill) {
  for (const bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic);
    GameObject* crate = Board(10, "Wood");
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetMass(2);
    body->SetKinematic(kinematic);
    Frames(1);
    // Read after the body has had a frame, so that the comparison below covers the shot alone.
    const Vec3 before = crate->transform().position();
    Fire(100);  // impact force 15
    Frames(3);
    // The push is the impact force over one 0.02 s step: 0.3 N s on 2 kg.
    EXPECT_NEAR(body->velocity().z, kinematic ? 0 : 0.15f, 1e-4f);
    if (kinematic) EXPECT_EQ(crate->transform().position(), before);
    Destroy(crate);
    Frames(1);
  }
}

TEST_F(LocalBulletTest, NoBulletHoleAtTheHoleFalloffDistance) {
  // The limit is exclusive: a board exactly at this distance gets no hole. The faster bullet
  // shortens the flight to reach it.
  GameObject* board = Board(LocalBullet::BulletHoleFalloff, "Wood");
  Fire(100, 1, 3000);
  Frames(3);
  EXPECT_EQ(board->transform().childCount(), 0u);
}

}  // namespace
}  // namespace brimhold::testing
