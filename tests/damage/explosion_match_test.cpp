#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "damage/explosion_damage.h"
#include "damage_match_fixture.h"
#include "equipment/network_weapon.h"
#include "platform/engine/clock.h"
#include "platform/engine/object_registry.h"
#include "rules/event_codes.h"
#include "weapons/explosion.h"
#include "weapons/grenade.h"
#include "weapons/launcher.h"
#include "weapons/weapon_animation_base.h"

namespace brimhold::testing {
namespace {

constexpr int FragGrenade = 4;

// Three armed players; the first holds the fragmentation grenade.
class Blasts : public DamageMatch {
protected:
  void SetUp() override {
    armed_ = true;
    DamageMatch::SetUp();
    launcher = dynamic_cast<Launcher*>(HoldOnly(*a, FragGrenade));
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(FramesUntil([&] { return launcher->IsFiringAllowed() && Shows(*b) && Shows(*c); }));
  }

  bool Shows(TestClient& viewer) {
    const NetworkWeapon* model = ShownModel(viewer, *a);
    return model && model->WeaponID() == FragGrenade;
  }

  // Notes, on each client, where its first explosion happened and whether it was a damaging one.
  void NoteExplosions() {
    for (TestClient* client : {a, b, c})
      client->With([&](NetworkService&) {
        for (const Explosion* blast : FindObjectsOfType<Explosion>())
          if (!seen.contains(client))
            seen[client] = {blast->transform().position(), dynamic_cast<const LocalExplosion*>(blast) != nullptr};
        return 0;
      });
  }

  struct Seen {
    Vec3 at;
    bool damaging = false;
  };
  Handle<Launcher> launcher;
  std::map<TestClient*, Seen> seen;
};

TEST_F(Blasts, AGrenadeExplodesAtTheSamePlaceOnEveryClientAndOnlyTheThrowersCopyDamagesOnce) {
  a->With([&](NetworkService&) {
    launcher->QueueShots(1, launcher->WeaponDelay());
    return 0;
  });
  ASSERT_TRUE(
      FramesUntil([&] { return a->With([](NetworkService&) { return !FindObjectsOfType<LocalGrenade>().empty(); }); }));
  const int damageBefore = EventsReceived(*b, EventCodes::Damage);
  // The second player keeps close to the grenade until it goes off.
  ASSERT_TRUE(FramesUntil([&] {
    if (const std::optional<Vec3> grenade = a->With([](NetworkService&) -> std::optional<Vec3> {
          const std::vector<LocalGrenade*> live = FindObjectsOfType<LocalGrenade>();
          if (live.empty()) return std::nullopt;
          return live[0]->transform().position();
        }))
      b->With([&](NetworkService&) {
        PlayerStats::LocalPlayer()->transform().SetPosition(*grenade + Vec3{2, 1, 0});
        return 0;
      });
    NoteExplosions();
    return seen.size() == 3;
  }));
  Frames(30);
  for (TestClient* client : {b, c}) {
    EXPECT_LT(Vec3::Distance(seen[client].at, seen[a].at), 0.25f) << client->net->NickName();
    EXPECT_FALSE(seen[client].damaging);
  }
  EXPECT_TRUE(seen[a].damaging);
  EXPECT_EQ(EventsReceived(*b, EventCodes::Damage) - damageBefore, 1);
  EXPECT_LT(Health(*b, *b), 100);
  EXPECT_GT(Health(*b, *b), 0);
}

TEST_F(Blasts, TheThrowWaitsForTheWindUpWhichPlaysFirst) {
  auto state = [&] {
    return a->With([&](NetworkService&) {
      return std::pair{std::string(launcher->Animation()->Controller().layers[0].CurrentState()),
                       FindObjectsOfType<LocalGrenade>().size()};
    });
  };
  a->With([&](NetworkService&) {
    launcher->QueueShots(1, launcher->WeaponDelay());
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] { return state().first == "PreFire"; }));
  EXPECT_EQ(state().second, 0u);  // winding up, nothing thrown yet
  ASSERT_TRUE(FramesUntil([&] { return state().second == 1u; }));
}

}  // namespace
}  // namespace brimhold::testing
