#include "match/event_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "match/local_actor.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

// The bus only passes weapons and room members on; any address stands in for one.
alignas(16) unsigned char fakeObjects[2][16];
Weapon& FakeWeapon(int i) { return *reinterpret_cast<Weapon*>(fakeObjects[i]); }
const RoomMember& FakeMember() { return *reinterpret_cast<const RoomMember*>(fakeObjects[1]); }

class EventHandlerTest : public ::testing::Test {
 protected:
  ClientContext context_{"bus-test"};
  ContextScope scope_{context_};
  std::vector<std::string> calls_;

  auto Recorder(std::string name) {
    return [this, name](auto&&...) { calls_.push_back(name); };
  }
};

TEST_F(EventHandlerTest, EachRaiseReachesItsOwnSlot) {
  auto& s = EventHandler::Current();
  s.OnFall.Add(Recorder("OnFall"));
  s.OnPickupAmmo.Add(Recorder("OnPickupAmmo"));
  s.OnKitHeal.Add(Recorder("OnKitHeal"));
  s.OnTeamSwitch.Add(Recorder("OnTeamSwitch"));
  s.OnGameModeUpdate.Add(Recorder("OnGameModeUpdate"));
  s.OnKill.Add(Recorder("OnKill"));
  s.OnPlayerSpawn.Add(Recorder("OnPlayerSpawn"));
  s.OnLocalPlayerDeath.Add(Recorder("OnLocalPlayerDeath"));
  s.OnPhaseUpdate.Add(Recorder("OnPhaseUpdate"));
  s.OnSmallImpact.Add(Recorder("OnSmallImpact"));
  s.OnWeaponFire.Add(Recorder("OnWeaponFire"));
  s.OnWeaponFireEnd.Add(Recorder("OnWeaponFireEnd"));
  s.OnWeaponStatsUpdate.Add(Recorder("OnWeaponStatsUpdate"));
  s.OnWeaponAimToggle.Add(Recorder("OnWeaponAimToggle"));
  s.OnClassChanged.Add(Recorder("OnClassChanged"));
  s.OnPauseToggle.Add(Recorder("OnPauseToggle"));
  s.OnRunToggle.Add(Recorder("OnRunToggle"));
  s.OnQueueActivation.Add(Recorder("OnQueueActivation"));
  s.OnSpectatingEnd.Add(Recorder("OnSpectatingEnd"));
  s.OnLoadBegin.Add(Recorder("OnLoadBegin"));
  s.OnPlayerDeath.Add(Recorder("OnPlayerDeath"));
  s.OnPlayerDisconnect.Add(Recorder("OnPlayerDisconnect"));

  EventHandler::EventFall(2.5f);
  EventHandler::OnPickupAmmoEvent(2);
  EventHandler::OnKitHealEvent(30);
  EventHandler::OnTeamSwitchEvent(Team::Marines);
  EventHandler::OnGameModeUpdateEvent(GameMode::CTF);
  EventHandler::OnKillEvent("Killed Enemy", 100);
  EventHandler::OnPlayerSpawnEvent(3);
  EventHandler::OnLocalPlayerDeathEvent(4);
  EventHandler::OnPhaseUpdateEvent(RoundState::Countdown);
  EventHandler::OnSmallImpactEvent();
  EventHandler::OnWeaponFireEvent(FakeWeapon(0), true);
  EventHandler::OnWeaponFireEndEvent(FakeWeapon(0));
  EventHandler::OnWeaponStatsUpdateEvent(FakeWeapon(0));
  EventHandler::OnWeaponAimToggleEvent(FakeWeapon(0), true);
  EventHandler::OnClassChangedEvent(WeaponClass::Recon);
  EventHandler::OnPauseToggleEvent(true);
  EventHandler::ToggleRun(true);
  EventHandler::OnQueueActivationEvent();
  EventHandler::OnSpectatingEndEvent();
  EventHandler::OnLoadBeginEvent();
  EventHandler::OnPlayerDeathEvent(5);
  EventHandler::OnPlayerDisconnectEvent(FakeMember());

  EXPECT_EQ(calls_, (std::vector<std::string>{
                        "OnFall", "OnPickupAmmo", "OnKitHeal", "OnTeamSwitch", "OnGameModeUpdate",
                        "OnKill", "OnPlayerSpawn", "OnLocalPlayerDeath", "OnPhaseUpdate",
                        "OnSmallImpact", "OnWeaponFire", "OnWeaponFireEnd", "OnWeaponStatsUpdate",
                        "OnWeaponAimToggle", "OnClassChanged", "OnPauseToggle", "OnRunToggle",
                        "OnQueueActivation", "OnSpectatingEnd", "OnLoadBegin", "OnPlayerDeath",
                        "OnPlayerDisconnect"}));
}

TEST_F(EventHandlerTest, ArgumentsArePassedThrough) {
  std::pair<std::string, float> kill;
  EventHandler::OnKill().Add([&](const std::string& type, float amount) { kill = {type, amount}; });
  EventHandler::OnKillEvent("HeatShot Bonus", 10);
  EXPECT_EQ(kill, (std::pair<std::string, float>{"HeatShot Bonus", 10.0f}));
}

TEST_F(EventHandlerTest, PlayerSpawnTellsWhetherThePlayerIsLocal) {
  std::vector<std::pair<int, bool>> spawns;
  EventHandler::OnPlayerSpawn().Add([&](int id, bool isLocal) { spawns.emplace_back(id, isLocal); });
  EventHandler::OnPlayerSpawn().Add([&](int id, bool isLocal) { spawns.emplace_back(-id, isLocal); });

  EventHandler::OnPlayerSpawnEvent(LocalActor::None);  // no network client yet: nobody is local
  LocalActor::SetSource([] { return 7; });
  EventHandler::OnPlayerSpawnEvent(7);
  EventHandler::OnPlayerSpawnEvent(8);

  EXPECT_EQ(spawns, (std::vector<std::pair<int, bool>>{
                        {-1, false}, {1, false}, {7, true}, {-7, true}, {8, false}, {-8, false}}));
}

TEST_F(EventHandlerTest, WeaponDrawAlwaysUpdatesStatsWithTheSameWeapon) {
  std::vector<std::pair<std::string, Weapon*>> seen;
  EventHandler::OnWeaponStatsUpdate().Add([&](Weapon& w) { seen.emplace_back("stats", &w); });

  EventHandler::OnWeaponDrawEvent(FakeWeapon(0));
  EventHandler::OnWeaponDraw().Add([&](Weapon& w) { seen.emplace_back("draw", &w); });
  EventHandler::OnWeaponDrawEvent(FakeWeapon(1));

  Weapon* first = &FakeWeapon(0);
  Weapon* second = &FakeWeapon(1);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, Weapon*>>{
                      {"stats", first}, {"draw", second}, {"stats", second}}));
}

TEST(EventHandlerContexts, SlotsAndLocalActorBelongToOneContext) {
  ClientContext a("a"), b("b");
  int heardInA = 0;
  bool localInB = true;
  {
    ContextScope scope(a);
    LocalActor::SetSource([] { return 1; });
    EventHandler::OnPauseToggle().Add([&](bool) { ++heardInA; });
  }
  {
    ContextScope scope(b);
    EventHandler::OnPlayerSpawn().Add([&](int, bool isLocal) { localInB = isLocal; });
    EventHandler::OnPauseToggleEvent(true);
    EventHandler::OnPlayerSpawnEvent(1);
    EXPECT_TRUE(EventHandler::OnPauseToggle().Empty());
  }
  EXPECT_EQ(heardInA, 0);
  EXPECT_FALSE(localInB);
  ContextScope scope(a);
  EventHandler::OnPauseToggleEvent(false);
  EXPECT_EQ(heardInA, 1);
}

}  // namespace
}  // namespace brimhold
