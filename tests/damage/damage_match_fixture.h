#pragma once

// Three players deployed in a free-for-all match over a real server on loopback, with
// what each client sees of every player's health, deaths and points.

#include <map>
#include <vector>

#include "../match/match_fixture.h"
#include "damage/damage_manager.h"
#include "damage/player_damage_handler.h"
#include "equipment/player_weapon_handler.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/player_extensions.h"
#include "match/player_stats.h"
#include "net/network_player.h"
#include "shop/deploy_menu.h"

namespace brimhold::testing {

class DamageMatch : public MatchFixture {
protected:
  void SetUp() override {
    MatchFixture::SetUp();
    a_ = &Host("a", "Capital");
    b_ = &Guest("b", "Capital");
    c_ = &Guest("c", "Capital");
    Seconds(2.5);  // the deploy menu opens two seconds into the match
    for (TestClient* client : {a_, b_, c_}) {
      client->With([&](NetworkService&) {
        listeners_.push_back(
            EventHandler::OnPlayerDeath().Add([this, client](int victim) { deaths_[client].push_back(victim); }));
        return 0;
      });
      Deploy(*client);
    }
    ASSERT_TRUE(FramesUntil([&] { return EverybodySeesEverybody(); }));
  }

  void Deploy(TestClient& client) {
    client.With([](NetworkService&) {
      DeployMenu::Instance()->Deploy();
      return 0;
    });
    ASSERT_TRUE(FramesUntil(
        [&] { return client.With([](NetworkService&) { return NetworkPlayer::LocalPlayer() != nullptr; }); }));
  }

  bool EverybodySeesEverybody() {
    for (TestClient* viewer : {a_, b_, c_})
      for (TestClient* player : {a_, b_, c_})
        if (!Copy(*viewer, *player)) return false;
    return true;
  }

  static int Actor(TestClient& client) { return client.net->LocalActorNumber(); }

  // Once the dead player's client may deploy again, deploys it.
  void Respawn(TestClient& player) {
    ASSERT_TRUE(FramesUntil(
        [&] {
          return player.With(
              [](NetworkService&) { return GameManager::Instance()->State == LocalPlayerState::NOT_SPAWNED; });
        },
        3000, 1.0 / 3.0));
    Deploy(player);
  }

  // The player (of an armed match) holds this weapon alone; its first-person weapon.
  Weapon* HoldOnly(TestClient& player, int weaponId) {
    return player.With([&](NetworkService&) {
      const std::vector<WeaponLoadout> only{{weaponId, -1, -1, -1, {}}};
      PlayerWeaponHandler::Instance()->SetLoadoutWeapons(&only, true);
      return PlayerWeaponHandler::Instance()->EquippedWeapon();
    });
  }

  // The viewer's model of the weapon in the player's hands; null while it shows none.
  NetworkWeapon* ShownModel(TestClient& viewer, TestClient& player) {
    return viewer.With([&](NetworkService&) -> NetworkWeapon* {
      PlayerStats* stats = PlayerStats::Find(Actor(player));
      const NetworkPlayer* copy = stats ? stats->GetComponent<NetworkPlayer>() : nullptr;
      return copy ? copy->CurrentWeapon() : nullptr;
    });
  }

  // The viewer's copy of the player's damage handler; null while it has none.
  damage::PlayerDamageHandler* Copy(TestClient& viewer, TestClient& player) {
    return viewer.With([&](NetworkService&) -> damage::PlayerDamageHandler* {
      PlayerStats* stats = PlayerStats::Find(Actor(player));
      return stats ? stats->GetComponent<damage::PlayerDamageHandler>() : nullptr;
    });
  }

  // The player's integer property as the viewer sees it.
  int Seen(TestClient& viewer, TestClient& player, std::string_view key) {
    return viewer.With(
        [&](NetworkService& n) { return PlayerExtensions::GetIntegerProperty(n.FindPlayer(Actor(player)), key); });
  }

  // Damage the shooter's client deals to the victim, as a hit on the victim's body does.
  void Hit(TestClient& shooter, TestClient& victim, float amount, bool headshot = false) {
    shooter.With([&](NetworkService& n) {
      DamageManager::Instance()->SyncPlayerDamage(amount, n.FindPlayer(Actor(victim)), 3, Vec3{1, 2, 3}, headshot);
      return 0;
    });
  }

  float Health(TestClient& viewer, TestClient& player) {
    damage::PlayerDamageHandler* copy = Copy(viewer, player);
    return copy ? copy->Health() : -1;
  }

  static int EventsReceived(const TestClient& client, std::uint8_t code) {
    int count = 0;
    for (const ReceivedEvent& event : client.recorder.events) count += event.code == code;
    return count;
  }

  bool EveryoneSawDeaths(std::size_t count) {
    for (TestClient* client : {a_, b_, c_})
      if (deaths_[client].size() < count) return false;
    return true;
  }

  TestClient* a_ = nullptr;
  TestClient* b_ = nullptr;
  TestClient* c_ = nullptr;
  std::map<TestClient*, std::vector<int>> deaths_;  // the deaths each client announced on its bus
  std::vector<Registration> listeners_;
};

}  // namespace brimhold::testing
