/*
 * Throws grenades from the projectile pool and steps frames until they explode or expire, then
 * looks for what is left in the scene. The first fixture sets grenades up directly through Throw,
 * while the second drives a launcher from the weapon catalogue through scripted input. Time moves
 * only inside Wait, so most checks come in pairs that bracket a moment, one just before it and one
 * just after. Handles stand in for raw pointers wherever the object may be destroyed, because a
 * handle then tests false.
 */
#include <gtest/gtest.h>

#include "catalogue_weapon_fixture.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/physics/components/collider.h"
#include "scripted_weapon_input.h"
#include "weapons/explosion.h"
#include "weapons/grenade.h"
#include "weapons/launcher.h"
#include "weapons/projectile_pools.h"
#include "weapons/projectile_templates.h"

namespace brimhold::testing {
namespace {

// A floor whose top is at height 0.
GameObject* Floor() {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<Collider>(ColliderShape::Box({40, 1, 40}));
  return floor;
}

class Grenades : public EngineTest {
protected:
  Grenades() { RegisterProjectileTemplates(); }

  Grenade* Throw(Vec3 from, bool onHit, int timer = 10, float speed = 0) {
    GameObject* object = SpawnPooled("Grenade", from, Quat::Identity());
    auto* grenade = object->GetComponent<Grenade>();
    grenade->onHit = onHit;
    grenade->timer = timer;
    // onHit and timer are set before SetUp starts the flight, with no frame run in between.
    grenade->SetUp(ProjectileInfo({}, {}, speed, 0));
    return grenade;
  }

  static std::vector<Explosion*> Explosions() { return FindObjectsOfType<Explosion>(); }

  // Rounds to the nearest whole frame, as a plain cast would drop a frame whenever the division
  // lands just under an integer.
  void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

TEST_F(Grenades, ATimedGrenadeExplodesTenSecondsAfterTheThrowWhereItLies) {
  Floor();
  const Handle<Grenade> grenade = Throw({0, 1, 0}, false);
  Wait(9.9);
  ASSERT_TRUE(grenade);
  EXPECT_TRUE(Explosions().empty());
  const Vec3 lying = grenade->transform().position();
  EXPECT_NEAR(lying.y, 0.08f, 0.02f);
  Wait(0.2);
  EXPECT_FALSE(grenade);
  const std::vector<Explosion*> explosions = Explosions();
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_LT(Vec3::Distance(explosions[0]->transform().position(), lying), 0.1f);
}

TEST_F(Grenades, AnImpactRoundThatTouchesNothingEndsAfterFifteenSeconds) {
  // There is no floor here. The timer of 10 is passed as well, yet the round is still there at
  // 14.9 s, so the timer does not end an impact round.
  const Handle<Grenade> grenade = Throw({0, 100, 0}, true, 10, 5);
  Wait(14.9);
  EXPECT_TRUE(grenade);
  Wait(0.2);
  EXPECT_FALSE(grenade);
  EXPECT_TRUE(Explosions().empty());
}

TEST_F(Grenades, AnImpactRoundPassesOverItsThrowerAndExplodesOnceWhereItFirstTouchesAnythingElse) {
  GameObject* thrower = GameObject::Create("Thrower");
  // The box is 1 high and centred at 0.5, so its top is at height 1 and the grenade starts 0.2
  // above it.
  thrower->transform().SetPosition({0, 0.5f, 0});
  thrower->AddComponent<Collider>(ColliderShape::Box({4, 1, 4}));
  Floor();
  Grenade* grenade = Throw({0, 1.2f, 0}, true);
  // Set after SetUp but before the first frame, so the thrower is known before the grenade can
  // touch anything.
  grenade->Thrower = thrower;
  const Handle<Grenade> handle = grenade;
  Wait(0.5);
  ASSERT_TRUE(handle);  // on the thrower
  EXPECT_TRUE(Explosions().empty());
  // With its support gone the grenade drops to the floor, the first thing it touches that is not
  // its thrower.
  Destroy(thrower);
  Wait(1);
  EXPECT_FALSE(handle);
  const std::vector<Explosion*> explosions = Explosions();
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_NEAR(explosions[0]->transform().position().y, 0, 0.1f);  // at the floor
}

TEST_F(Grenades, ThePoolNeverHandsOutADestroyedGrenadeAndTheExplosionOutlivesIt) {
  Floor();
  const Handle<Grenade> first = Throw({0, 0.2f, 0}, false, 1);
  Wait(1.1);
  EXPECT_FALSE(first);
  ASSERT_EQ(Explosions().size(), 1u);
  const Handle<Explosion> blast = Explosions()[0];
  const Handle<Grenade> second = Throw({2, 0.2f, 0}, false, 1);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->Exploded());
  Wait(1.1);
  EXPECT_EQ(Explosions().size(), 2u);
  Wait(4.0);
  EXPECT_TRUE(blast);
  // The blast started at about 1.0 s and the clock now stands at 1.1 + 1.1 + 4.0 = 6.2 s, which
  // makes its age 5.2 s.
  EXPECT_NEAR(blast->Age(), 5.2f, 0.05f);
  Wait(1.0);
  EXPECT_FALSE(blast);  // gone DisappearIn after it started
}

class Launchers : public CatalogueWeaponTest {
protected:
  static constexpr int FragGrenade = 4;

  Launchers() {
    IWeaponInput::InstallCurrent(&input_);
    Floor();
  }
  // The input is a member of this fixture, so it is uninstalled before it is destroyed.
  ~Launchers() override { IWeaponInput::InstallCurrent(nullptr); }

  ScriptedWeaponInput input_;
};

TEST_F(Launchers, HoldingFireThrowsOnceTheWindUpHasPassedFromWhereTheThrowIsReported) {
  auto* launcher = dynamic_cast<Launcher*>(Spawn(FragGrenade, {FragGrenade, -1, -1, -1, {}}));
  ASSERT_NE(launcher, nullptr);
  launcher->transform().SetPosition({0, 1.5f, 0});
  EXPECT_FLOAT_EQ(launcher->WeaponDelay(), 0.4f);
  input_.held.insert(InputAction::Fire);
  Wait(0.3);
  EXPECT_TRUE(FindObjectsOfType<LocalGrenade>().empty());
  EXPECT_TRUE(player_.shots.empty());
  // Now 0.5 s after the press, past the 0.4 s delay that the first wait of 0.3 s stopped short of.
  Wait(0.2);
  const std::vector<LocalGrenade*> thrown = FindObjectsOfType<LocalGrenade>();
  ASSERT_EQ(thrown.size(), 1u);
  ASSERT_EQ(player_.shots.size(), 1u);
  EXPECT_EQ(thrown[0]->WeaponName(), FragGrenade);
  EXPECT_FLOAT_EQ(thrown[0]->Damage(), 120);
  EXPECT_EQ(thrown[0]->timer, 3);  // the fuse the catalogue gives this launcher
  EXPECT_GT(thrown[0]->Velocity().z, 0);
  // Letting go keeps a second throw from starting during the next wait. That wait ends at 3.5 s,
  // just after the fuse of 3 s, lit at about 0.4 s, has run out.
  input_.held.clear();
  Wait(3);
  EXPECT_EQ(player_.shots.size(), 1u);
  EXPECT_TRUE(FindObjectsOfType<LocalGrenade>().empty());
  EXPECT_EQ(FindObjectsOfType<LocalExplosion>().size(), 1u);
}

}  // namespace
}  // namespace brimhold::testing
