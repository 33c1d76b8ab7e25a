/*
 * Throws a real grenade in a three-client match and follows it from the queued shot through the
 * wind-up to the blast. The thrower's client runs the LocalGrenade and the damaging
 * LocalExplosion, while the other two show an explosion that must not damage. Because a blast can
 * be gone soon after it appears, the clients are polled on each frame and the first sighting is
 * kept.
 */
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
  // armed_ is set before the base SetUp runs, so that the match is built with it.
  void SetUp() override {
    armed_ = true;
    DamageMatch::SetUp();
    // The cast gives null if the item is not a Launcher, and the assertion then ends the set-up
    // before it is used.
    launcher_ = dynamic_cast<Launcher*>(HoldOnly(*a_, FragGrenade));
    ASSERT_TRUE(launcher_);
    // Both onlookers must already show the grenade in the thrower's hand, or their side of the
    // throw might not be ready.
    ASSERT_TRUE(FramesUntil([&] { return launcher_->IsFiringAllowed() && Shows(*b_) && Shows(*c_); }));
  }

  bool Shows(TestClient& viewer) {
    const NetworkWeapon* model = ShownModel(viewer, *a_);
    return model && model->WeaponID() == FragGrenade;
  }

  // Notes, on each client, where its first explosion happened and whether it was a damaging one.
  void NoteExplosions() {
    for (TestClient* client : {a_, b_, c_})
      client->With([&](NetworkService&) {
        // Called repeatedly, so the contains check keeps the first blast and later ones cannot
        // overwrite it. The type tells the two kinds apart: a LocalExplosion is the one that
        // damages.
        for (const Explosion* blast : FindObjectsOfType<Explosion>())
          if (!seen_.contains(client))
            seen_[client] = {blast->transform().position(), dynamic_cast<const LocalExplosion*>(blast) != nullptr};
        return 0;
      });
  }

  struct Seen {
    Vec3 at;
    bool damaging = false;
  };
  Handle<Launcher> launcher_;
  // Gains an entry when a client first sees a blast, so a size of 3 means that it went off on all
  // three.
  std::map<TestClient*, Seen> seen_;
};

TEST_F(Blasts, AGrenadeExplodesAtTheSamePlaceOnEveryClientAndOnlyTheThrowersCopyDamagesOnce) {
  a_->With([&](NetworkService&) {
    launcher_->QueueShots(1, launcher_->WeaponDelay());
    return 0;
  });
  ASSERT_TRUE(FramesUntil(
      [&] { return a_->With([](NetworkService&) { return !FindObjectsOfType<LocalGrenade>().empty(); }); }));
  const int damageBefore = EventsReceived(*b_, EventCodes::Damage);
  // The second player keeps close to the grenade until it goes off.
  ASSERT_TRUE(FramesUntil([&] {
    // The position is read on the thrower's client and carried out by value, because the player to
    // be moved belongs to another client. Once the grenade is gone the result is empty and the
    // player stays put.
    if (const std::optional<Vec3> grenade = a_->With([](NetworkService&) -> std::optional<Vec3> {
          const std::vector<LocalGrenade*> live = FindObjectsOfType<LocalGrenade>();
          if (live.empty()) return std::nullopt;
          return live[0]->transform().position();
        }))
      b_->With([&](NetworkService&) {
        // About 2.2 units from the grenade (the root of 4 + 1): near enough to be hurt, far enough
        // to survive, as the last two checks require.
        PlayerStats::LocalPlayer()->transform().SetPosition(*grenade + Vec3{2, 1, 0});
        return 0;
      });
    // Must run on every polled frame, after the move, so that a short-lived blast is not
    // overlooked.
    NoteExplosions();
    return seen_.size() == 3;
  }));
  Frames(30);
  for (TestClient* client : {b_, c_}) {
    EXPECT_LT(Vec3::Distance(seen_[client].at, seen_[a_].at), 0.25f) << client->net->NickName();
    EXPECT_FALSE(seen_[client].damaging);
  }
  EXPECT_TRUE(seen_[a_].damaging);
  // Counted from before the blast: a second event would mean that an onlooker's explosion had
  // dealt damage too.
  EXPECT_EQ(EventsReceived(*b_, EventCodes::Damage) - damageBefore, 1);
  EXPECT_LT(Health(*b_, *b_), 100);
  EXPECT_GT(Health(*b_, *b_), 0);
}

TEST_F(Blasts, TheThrowWaitsForTheWindUpWhichPlaysFirst) {
  // Takes the animation state and the grenade count in one call, so both describe the same frame;
  // the name is copied into a string before leaving the client.
  auto state = [&] {
    return a_->With([&](NetworkService&) {
      return std::pair{std::string(launcher_->Animation()->Controller().layers[0].CurrentState()),
                       FindObjectsOfType<LocalGrenade>().size()};
    });
  };
  a_->With([&](NetworkService&) {
    launcher_->QueueShots(1, launcher_->WeaponDelay());
    return 0;
  });
  ASSERT_TRUE(FramesUntil([&] { return state().first == "PreFire"; }));
  EXPECT_EQ(state().second, 0u);  // winding up, nothing thrown yet
  ASSERT_TRUE(FramesUntil([&] { return state().second == 1u; }));
}

}  // namespace
}  // namespace brimhold::testing
