/*
 * Checks that raising an event calls the listeners of the matching slot, with the right arguments
 * and in the right order. Listeners are added to the slots of the current client context, and the
 * static raise functions look up that same context, so a ContextScope must be open around both.
 * The fixture opens one for its tests, while the last test switches between two contexts itself.
 * The Registration that adding a listener returns is held until the raises are done.
 */
#include "match/event_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "equipment/weapon_class.h"
#include "match/local_actor.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

// The bus only passes weapons and room members on; any address stands in for one.
alignas(16) unsigned char fakeObjects[2][16];
// Only the address may be used: there is no Weapon in these bytes, so a listener must not read
// through the reference. The index is 0 or 1, and the two give different addresses.
Weapon& FakeWeapon(int i) { return *reinterpret_cast<Weapon*>(fakeObjects[i]); }
// Has the same address as FakeWeapon(1), so a test comparing addresses could not tell those two
// apart.
const RoomMember& FakeMember() { return *reinterpret_cast<const RoomMember*>(fakeObjects[1]); }

class EventHandlerTest : public ::testing::Test {
protected:
  ClientContext context_{"bus-test"};
  // Declared after context_, because members are built in order and destroyed in reverse: the
  // scope ends before the context it refers to goes away.
  ContextScope scope_{context_};
  std::vector<std::string> calls_;
};

// Adds a listener to the slots that writes down the slot's name when called. The caller must keep
// the returned registrations while it raises events, and calls must outlive them because the
// listeners refer to it. A new slot needs a line here, or a stray call to it would go unnoticed.
std::vector<Registration> ListenToEverySlot(EventHandler::Slots& s, std::vector<std::string>& calls) {
  // The inner lambda takes any arguments, so one recorder fits slots of every signature. The name
  // is copied as a pointer, which is fine for string literals.
  auto recorder = [&calls](const char* name) { return [&calls, name](auto&&...) { calls.push_back(name); }; };
  std::vector<Registration> listening;
  listening.push_back(s.OnFall.Add(recorder("OnFall")));
  listening.push_back(s.OnPickupAmmo.Add(recorder("OnPickupAmmo")));
  listening.push_back(s.OnKitHeal.Add(recorder("OnKitHeal")));
  listening.push_back(s.OnTeamSwitch.Add(recorder("OnTeamSwitch")));
  listening.push_back(s.OnGameModeUpdate.Add(recorder("OnGameModeUpdate")));
  listening.push_back(s.OnKill.Add(recorder("OnKill")));
  listening.push_back(s.OnPlayerSpawn.Add(recorder("OnPlayerSpawn")));
  listening.push_back(s.OnLocalPlayerDeath.Add(recorder("OnLocalPlayerDeath")));
  listening.push_back(s.OnPhaseUpdate.Add(recorder("OnPhaseUpdate")));
  listening.push_back(s.OnSmallImpact.Add(recorder("OnSmallImpact")));
  listening.push_back(s.OnWeaponDraw.Add(recorder("OnWeaponDraw")));
  listening.push_back(s.OnWeaponFire.Add(recorder("OnWeaponFire")));
  listening.push_back(s.OnWeaponFireEnd.Add(recorder("OnWeaponFireEnd")));
  listening.push_back(s.OnWeaponStatsUpdate.Add(recorder("OnWeaponStatsUpdate")));
  listening.push_back(s.OnWeaponAimToggle.Add(recorder("OnWeaponAimToggle")));
  listening.push_back(s.OnClassChanged.Add(recorder("OnClassChanged")));
  listening.push_back(s.OnPauseToggle.Add(recorder("OnPauseToggle")));
  listening.push_back(s.OnRunToggle.Add(recorder("OnRunToggle")));
  listening.push_back(s.OnQueueActivation.Add(recorder("OnQueueActivation")));
  listening.push_back(s.OnSpectatingEnd.Add(recorder("OnSpectatingEnd")));
  listening.push_back(s.OnLoadBegin.Add(recorder("OnLoadBegin")));
  listening.push_back(s.OnPlayerDeath.Add(recorder("OnPlayerDeath")));
  listening.push_back(s.OnPlayerDisconnect.Add(recorder("OnPlayerDisconnect")));
  return listening;
}

TEST_F(EventHandlerTest, EachRaiseReachesItsOwnSlot) {
  const auto listening = ListenToEverySlot(EventHandler::Current(), calls_);
  Weapon& gun = FakeWeapon(0);
  // Pairs a raise with the full list of slots it should reach. Drawing a weapon is the one case
  // with two: the draw itself, then the stats update.
  const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
      {[] { EventHandler::EventFall(2.5f); }, {"OnFall"}},
      {[] { EventHandler::OnPickupAmmoEvent(2); }, {"OnPickupAmmo"}},
      {[] { EventHandler::OnKitHealEvent(30); }, {"OnKitHeal"}},
      {[] { EventHandler::OnTeamSwitchEvent(Team::Marines); }, {"OnTeamSwitch"}},
      {[] { EventHandler::OnGameModeUpdateEvent(GameMode::CTF); }, {"OnGameModeUpdate"}},
      {[] { EventHandler::OnKillEvent("Killed Enemy", 100); }, {"OnKill"}},
      {[] { EventHandler::OnPlayerSpawnEvent(3); }, {"OnPlayerSpawn"}},
      {[] { EventHandler::OnLocalPlayerDeathEvent(4); }, {"OnLocalPlayerDeath"}},
      {[] { EventHandler::OnPhaseUpdateEvent(RoundState::Countdown); }, {"OnPhaseUpdate"}},
      {[] { EventHandler::OnSmallImpactEvent(); }, {"OnSmallImpact"}},
      {[&] { EventHandler::OnWeaponDrawEvent(gun); }, {"OnWeaponDraw", "OnWeaponStatsUpdate"}},
      {[&] { EventHandler::OnWeaponFireEvent(gun, true); }, {"OnWeaponFire"}},
      {[&] { EventHandler::OnWeaponFireEndEvent(gun); }, {"OnWeaponFireEnd"}},
      {[&] { EventHandler::OnWeaponStatsUpdateEvent(gun); }, {"OnWeaponStatsUpdate"}},
      {[&] { EventHandler::OnWeaponAimToggleEvent(gun, true); }, {"OnWeaponAimToggle"}},
      {[] { EventHandler::OnClassChangedEvent(WeaponClass::Recon); }, {"OnClassChanged"}},
      {[] { EventHandler::OnPauseToggleEvent(true); }, {"OnPauseToggle"}},
      {[] { EventHandler::ToggleRun(true); }, {"OnRunToggle"}},
      {[] { EventHandler::OnQueueActivationEvent(); }, {"OnQueueActivation"}},
      {[] { EventHandler::OnSpectatingEndEvent(); }, {"OnSpectatingEnd"}},
      {[] { EventHandler::OnLoadBeginEvent(); }, {"OnLoadBegin"}},
      {[] { EventHandler::OnPlayerDeathEvent(5); }, {"OnPlayerDeath"}},
      {[] { EventHandler::OnPlayerDisconnectEvent(FakeMember()); }, {"OnPlayerDisconnect"}},
  };
  for (const auto& [raise, expected] : cases) {
    // Without this the names from earlier cases would pile up. As all the slots above are listened
    // to, an extra or misdirected call also makes the lists differ.
    calls_.clear();
    raise();
    EXPECT_EQ(calls_, expected) << expected.front();
  }
}

TEST_F(EventHandlerTest, ArgumentsArePassedThrough) {
  std::pair<std::string, float> kill;
  const Registration listening = EventHandler::OnKill().Add([&](const std::string& type, float amount) {
    kill = {type, amount};
  });
  // The whole number arrives as the float the slot takes.
  EventHandler::OnKillEvent("HeatShot Bonus", 10);
  EXPECT_EQ(kill, (std::pair<std::string, float>{"HeatShot Bonus", 10.0f}));
}

TEST_F(EventHandlerTest, PlayerSpawnTellsWhetherThePlayerIsLocal) {
  std::vector<std::pair<int, bool>> spawns;
  const Registration first =
      EventHandler::OnPlayerSpawn().Add([&](int id, bool isLocal) { spawns.emplace_back(id, isLocal); });
  // Stores the id negated, so the two listeners can be told apart and their order shows in the
  // list.
  const Registration second =
      EventHandler::OnPlayerSpawn().Add([&](int id, bool isLocal) { spawns.emplace_back(-id, isLocal); });

  // None is -1, so the first listener stores -1 and the second 1. The raised id equals the value
  // that means no local player, yet it must not count as local.
  EventHandler::OnPlayerSpawnEvent(LocalActor::None);  // no network client yet: nobody is local
  LocalActor::SetSource([] { return 7; });
  EventHandler::OnPlayerSpawnEvent(7);
  EventHandler::OnPlayerSpawnEvent(8);

  // Listeners run in the order they were added, and both get the same answer on whether the player
  // is local: true for 7, which the source returns, and false for 8.
  EXPECT_EQ(spawns, (std::vector<std::pair<int, bool>>{
                        {-1, false}, {1, false}, {7, true}, {-7, true}, {8, false}, {-8, false}}));
}

TEST_F(EventHandlerTest, WeaponDrawAlwaysUpdatesStatsWithTheSameWeapon) {
  std::vector<std::pair<std::string, Weapon*>> seen;
  const Registration stats =
      EventHandler::OnWeaponStatsUpdate().Add([&](Weapon& w) { seen.emplace_back("stats", &w); });

  // Nobody listens for the draw yet, but the stats update must still go out.
  EventHandler::OnWeaponDrawEvent(FakeWeapon(0));
  // Added after the stats listener and still called before it: the order comes from the raise, not
  // from when the listeners were added.
  const Registration draw = EventHandler::OnWeaponDraw().Add([&](Weapon& w) { seen.emplace_back("draw", &w); });
  EventHandler::OnWeaponDrawEvent(FakeWeapon(1));

  Weapon* first = &FakeWeapon(0);
  Weapon* second = &FakeWeapon(1);
  EXPECT_EQ(seen,
            (std::vector<std::pair<std::string, Weapon*>>{{"stats", first}, {"draw", second}, {"stats", second}}));
}

// Uses no fixture, since that would already have a context of its own open.
TEST(EventHandlerContexts, SlotsAndLocalActorBelongToOneContext) {
  ClientContext a("a"), b("b");
  int heardInA = 0;
  // Starts as true so that the false expected at the end proves the listener in b was called.
  bool localInB = true;
  // Declared outside the blocks so the listeners outlast the scopes they were added in, and after
  // the contexts so they are destroyed before them.
  Registration inA, inB;
  {
    ContextScope scope(a);
    LocalActor::SetSource([] { return 1; });
    inA = EventHandler::OnPauseToggle().Add([&](bool) { ++heardInA; });
  }
  {
    ContextScope scope(b);
    inB = EventHandler::OnPlayerSpawn().Add([&](int, bool isLocal) { localInB = isLocal; });
    EventHandler::OnPauseToggleEvent(true);
    // Player 1 is local in a, but b has no source set, so there the same id is not local.
    EventHandler::OnPlayerSpawnEvent(1);
    EXPECT_TRUE(EventHandler::OnPauseToggle().Empty());
  }
  EXPECT_EQ(heardInA, 0);
  EXPECT_FALSE(localInB);
  // Opening a again finds its listener still in place. The count goes from 0 to 1, so the raise
  // made in b did not reach it.
  ContextScope scope(a);
  EventHandler::OnPauseToggleEvent(false);
  EXPECT_EQ(heardInA, 1);
}

}  // namespace
}  // namespace brimhold
