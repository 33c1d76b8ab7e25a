/*
 * Drops kits in a match of three clients and checks what each client's own player gets from them.
 * A kit deployed on one client reaches the others as an event, and the kit objects there raise
 * heal and ammo events that the fixture's listeners record per client in heals_ and supplies_.
 * Work on a client goes through With, and frames must run afterwards for events to arrive and
 * ticks to fall due. The payload test needs no match and calls ReadDeployKit directly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "../damage/damage_match_fixture.h"
#include "equipment/ammo_kit.h"
#include "equipment/class_items.h"
#include "equipment/item_instantiator.h"
#include "equipment/kits_manager.h"
#include "equipment/med_kit.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "rules/event_codes.h"
#include "weapons/projectile_pools.h"

namespace brimhold::testing {
namespace {

// Kits dropped in a three-player match: what each client's kits do for its own player.
class Kits : public DamageMatch {
protected:
  void SetUp() override {
    DamageMatch::SetUp();
    for (TestClient* client : {a_, b_, c_})
      client->With([&](NetworkService&) {
        // Done inside With for one client after another, so that a listener belongs to its own
        // client and the amounts can be told apart.
        RegisterKitTemplates();
        listeners_.push_back(EventHandler::OnKitHeal().Add([this, client](int amount) { heals_[client] += amount; }));
        listeners_.push_back(EventHandler::OnPickupAmmo().Add([this, client](int clips) {
          // The client's own clock time is kept, not just a count, so that the gaps between clips
          // can be measured.
          supplies_[client].push_back(Time::Current().time());
          EXPECT_EQ(clips, 1);
        }));
        // With passes on what its function returns, so a call with nothing to report returns a
        // dummy 0.
        return 0;
      });
  }

  // Where the player stands on its own client.
  Vec3 Place(TestClient& player) {
    return player.With([](NetworkService&) { return PlayerStats::LocalPlayer()->transform().position(); });
  }

  // A kit dropped by the thrower at the player's feet, just ahead.
  void DropAt(TestClient& thrower, Vec3 standing, KitType type) {
    thrower.With([&](NetworkService&) {
      // For a standing position of {0, 2, 0} the kit starts at {0, 1.3, 0.6}. Only the thrower
      // makes this call; the others learn of the kit over the network.
      ItemInstantiator::Instance()->DeployItem(standing + Vec3{0, -0.7f, 0.6f}, Vec3{}, type);
      return 0;
    });
  }

  // Clients hold separate objects, so one drop counts as one kit on each client, not as three on
  // one.
  template <class Kit> int KitsOn(TestClient& client) {
    return client.With([](NetworkService&) { return static_cast<int>(FindObjectsOfType<Kit>().size()); });
  }

  // Tests lower the health this way before expecting a heal, because a tick at full health does
  // nothing.
  void SetHealth(TestClient& player, float health) {
    player.With([&](NetworkService&) {
      damage::PlayerDamageHandler::LocalPlayer()->UpdateHealth(health);
      return 0;
    });
  }

  // Fine frames, so that repeating calls land on time.
  void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // Reading a missing key creates a zero or an empty list, so a client that got nothing can be
  // checked like the rest.
  std::map<TestClient*, int> heals_;
  std::map<TestClient*, std::vector<double>> supplies_;
};

TEST_F(Kits, AMedicalKitLandsOnEveryClientAndHealsWhoeverStandsInItSevenASecondUpToFull) {
  DropAt(*b_, Place(*a_), KitType::Medic);  // an enemy's kit serves like an own one
  ASSERT_TRUE(FramesUntil([&] { return KitsOn<MedKit>(*a_) == 1 && KitsOn<MedKit>(*c_) == 1; }));
  EXPECT_EQ(KitsOn<MedKit>(*b_), 1);
  // Lowered after the kit has landed, so the first tick that counts starts from exactly 80.
  SetHealth(*a_, 80);
  ASSERT_TRUE(FramesUntil([&] { return heals_[a_] > 0; }));
  EXPECT_EQ(Health(*a_, *a_), 87);
  Wait(1);
  EXPECT_EQ(Health(*a_, *a_), 94);
  Wait(1);
  EXPECT_EQ(Health(*a_, *a_), 100);  // never beyond full
  Wait(2);
  // Three ticks of 7 are counted although health rose by only 20: the last one, from 94, reports
  // its full 7 while health stops at 100.
  EXPECT_EQ(heals_[a_], 21);  // a tick at full health does nothing
  EXPECT_EQ(heals_[b_] + heals_[c_], 0);
}

TEST_F(Kits, TwoOverlappingKitsHealAtTheRateOfOneHandOverAndStopWhenBothAreRecycled) {
  const Vec3 standing = Place(*a_);
  DropAt(*b_, standing, KitType::Medic);
  DropAt(*c_, standing, KitType::Medic);
  ASSERT_TRUE(FramesUntil([&] { return KitsOn<MedKit>(*a_) == 2; }));
  SetHealth(*a_, 30);
  ASSERT_TRUE(FramesUntil([&] { return heals_[a_] > 0; }));
  Wait(2);
  // The first tick plus two more in two seconds make 3 * 7 = 21; two kits serving side by side
  // would give twice as much.
  EXPECT_EQ(heals_[a_], 21);
  // The serving area is a child of the kit, which its pool made.
  auto recycleHealer = [&] {
    a_->With([](NetworkService&) {
      ReturnToPool(MedKit::CurrentHealer()->transform().parent()->gameObject());
      return 0;
    });
  };
  recycleHealer();
  EXPECT_TRUE(a_->With([](NetworkService&) { return MedKit::IsHealing(); }));  // the other kit took over
  Wait(2);
  // The kit that took over adds two ticks, 21 + 14 = 35, so the handover neither loses a tick nor
  // adds one.
  EXPECT_EQ(heals_[a_], 35);
  recycleHealer();
  EXPECT_FALSE(a_->With([](NetworkService&) { return MedKit::IsHealing(); }));
  Wait(2);
  EXPECT_EQ(heals_[a_], 35);
}

TEST_F(Kits, AnAmmoKitGivesAMagazineTwoSecondsInThenEveryFourWhileTheReserveIsBelowFourHundred) {
  // Read from the same clock that stamps supplies_, and before the drop, so the difference covers
  // the whole delay.
  const double dropped = a_->With([](NetworkService&) { return Time::Current().time(); });
  DropAt(*a_, Place(*a_), KitType::Ammo);
  // Clips are due about 2 s and 6 s after the drop and the next at about 10 s, so 6.5 s holds
  // exactly two.
  Wait(6.5);
  ASSERT_EQ(supplies_[a_].size(), 2u);
  EXPECT_NEAR(supplies_[a_][0] - dropped, 2, 0.2);
  EXPECT_NEAR(supplies_[a_][1] - supplies_[a_][0], 4, 0.03);
  a_->With([](NetworkService&) {
    PlayerStats::LocalPlayer()->SpareAmmo = AmmoKit::MaxAmmo;
    return 0;
  });
  // With room in the reserve, clips would have come at about 10 s and 14 s, both within this wait.
  Wait(8);
  EXPECT_EQ(supplies_[a_].size(), 2u);
  EXPECT_TRUE(supplies_[b_].empty());
}

TEST_F(Kits, AKitServesAPlayerAgainAfterTheRespawn) {
  const Vec3 standing = Place(*a_);
  DropAt(*a_, standing, KitType::Medic);
  SetHealth(*a_, 80);
  ASSERT_TRUE(FramesUntil([&] { return heals_[a_] == 7; }));
  Hit(*b_, *a_, 100);
  ASSERT_TRUE(FramesUntil([&] { return EveryoneSawDeaths(1); }));
  Respawn(*a_);
  a_->With([&](NetworkService&) {
    // The respawn need not happen beside the kit, so the player is put back where it stood.
    PlayerStats::LocalPlayer()->transform().SetPosition(standing);
    return 0;
  });
  SetHealth(*a_, 50);
  // Ticks may have counted since the respawn, so only the difference is checked: two ticks in 2.1
  // s add 14 and take 50 to 64.
  const int before = heals_[a_];
  Wait(2.1);
  EXPECT_EQ(heals_[a_] - before, 14);
  EXPECT_EQ(Health(*a_, *a_), 64);
}

TEST(DeployKitPayload, OnlyAFiniteStartAndForceAndADeclaredKitByteMakeAKit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Vec3 here{1, 2, 3};
  const ValueArray good{Value(here), Value(Vec3{0, 0, 350}), Value(std::uint8_t{1})};
  const std::optional<DeployKitData> read = ReadDeployKit(good);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->type, KitType::Ammo);
  EXPECT_FLOAT_EQ(read->force.z, 350);
  // In order: a start that is not a number, an infinite force, a kit byte no kit type has, a valid
  // number in a wider integer type, one value too few and one too many.
  for (const ValueArray& bad : {
           ValueArray{Value(Vec3{nan, 0, 0}), Value(Vec3{}), Value(std::uint8_t{0})},
           ValueArray{Value(here), Value(Vec3{0, inf, 0}), Value(std::uint8_t{1})},
           ValueArray{Value(here), Value(Vec3{}), Value(std::uint8_t{2})},
           ValueArray{Value(here), Value(Vec3{}), Value(std::int32_t{1})},
           ValueArray{Value(here), Value(Vec3{})},
           ValueArray{Value(here), Value(Vec3{}), Value(std::uint8_t{0}), Value(std::uint8_t{0})},
       })
    EXPECT_FALSE(ReadDeployKit(bad)) << Value(bad).ToString();
}

TEST_F(Kits, ADeployKitOfTheWrongShapeIsLoggedOnEveryClientAndDropsNothing) {
  // The optional lets the capture be made while a_ is the current client and still live on after
  // the lambda returns.
  std::optional<LogCapture> log;
  a_->With([&](NetworkService&) {
    log.emplace();
    return 0;
  });
  const Vec3 here{0, 2, 0};
  const ValueArray bad[] = {
      {Value(here), Value(Vec3{}), Value(std::uint8_t{2})},
      {Value(here), Value(Vec3{}), Value(std::int32_t{1})},
      {Value(here), Value(Vec3{})},
  };
  RaiseEventOptions all;
  // All includes the sender, so c_ also receives the bad payloads it raises.
  all.Receivers = ReceiverGroup::All;
  for (const ValueArray& payload : bad)
    c_->With([&](NetworkService& n) { return n.RaiseEvent(EventCodes::DeployKit, Value(payload), all); });
  ASSERT_TRUE(FramesUntil([&] { return EventsReceived(*a_, EventCodes::DeployKit) == 3; }));
  // A few frames more, so that a kit made late would still be counted below.
  Frames(5);
  EXPECT_EQ(log->Count(LogLevel::Error), 3u);
  for (TestClient* client : {a_, b_, c_}) EXPECT_EQ(KitsOn<MedKit>(*client) + KitsOn<AmmoKit>(*client), 0);
}

TEST_F(Kits, EachLifeCarriesOneKitOfTheClassesKindAndTheButtonCountsIt) {
  for (const auto& [weaponClass, kind] :
       {std::pair{WeaponClass::Assault, KitType::Ammo}, std::pair{WeaponClass::Engineer, KitType::Medic},
        std::pair{WeaponClass::Support, KitType::Medic}, std::pair{WeaponClass::Recon, KitType::Ammo}}) {
    a_->With([&](NetworkService&) {
      ClassItems::SetCurrentClass(weaponClass);
      EXPECT_EQ(KitsManager::GetKitType(), kind);
      return 0;
    });
  }
  KitsManager* kits = a_->With([](NetworkService&) { return FindObjectOfType<KitsManager>(); });
  ASSERT_NE(kits, nullptr);
  EXPECT_EQ(kits->KitText(), "x1");
  EXPECT_EQ(kits->KitIcon(), kits->AmmoIcon);  // the class the player spawned with
  a_->With([&](NetworkService&) {
    kits->DeployKit();
    kits->DeployKit();  // none left: nothing
    return 0;
  });
  EXPECT_EQ(kits->KitText(), "x0");
  ASSERT_TRUE(FramesUntil([&] { return KitsOn<AmmoKit>(*b_) == 1; }));
  // Gives a second kit, had one been sent, time to arrive before the count.
  Frames(10);
  for (TestClient* client : {a_, b_, c_}) EXPECT_EQ(KitsOn<AmmoKit>(*client), 1);
}

}  // namespace
}  // namespace brimhold::testing
