#include "equipment/player_weapon_handler.h"

#include <gtest/gtest.h>

#include "equipment/class_items.h"
#include "match/event_handler.h"
#include "platform/log/log.h"
#include "weapons/catalogue_weapon_fixture.h"
#include "weapons/scripted_weapon_input.h"

namespace brimhold::testing {
namespace {

class PlayerWeaponHandlerTest : public CatalogueWeaponTest {
protected:
  PlayerWeaponHandlerTest() {
    IWeaponInput::InstallCurrent(&input);
    handler = GameObject::Create("Weapons")->AddComponent<PlayerWeaponHandler>();
    loadout = ClassItems::GetUserLoadout();
  }
  ~PlayerWeaponHandlerTest() override { IWeaponInput::InstallCurrent(nullptr); }

  void PressSwitch() {
    input.down = {"Switch"};
    Frames(1);
    input.Clear();
  }
  int EquippedId() const {
    const Weapon* weapon = handler->EquippedWeapon();
    return weapon ? weapon->WeaponID() : -1;
  }

  ScriptedWeaponInput input;
  PlayerWeaponHandler* handler = nullptr;
  std::vector<WeaponLoadout> loadout;
};

TEST_F(PlayerWeaponHandlerTest, TakingALoadoutDrawsItsFirstEntryAtOnce) {
  ASSERT_GE(loadout.size(), 3u);
  handler->SetLoadoutWeapons(&loadout, true);
  EXPECT_TRUE(handler->IsSetup());
  EXPECT_EQ(EquippedId(), loadout[0].weaponID);
  EXPECT_EQ(handler->InstantiatedWeapons().size(), 1u) << "weapons are made when first taken";
  EXPECT_EQ(handler->EquippedWeapon()->transform().parent(), &handler->transform());
}

TEST_F(PlayerWeaponHandlerTest, TwoQuickPressesEndOnTheThirdEntryAfterOneSwitch) {
  handler->SetLoadoutWeapons(&loadout, true);
  PressSwitch();
  EXPECT_FALSE(handler->CanSwitch());
  EXPECT_TRUE(handler->headSwitch);
  Frames(5);
  PressSwitch();
  EXPECT_EQ(handler->NextToEquip(), 2);
  Wait(handler->switchTime);
  EXPECT_TRUE(handler->CanSwitch());
  EXPECT_EQ(handler->EquippedIndex(), 2);
  EXPECT_EQ(EquippedId(), loadout[2].weaponID);
  EXPECT_EQ(handler->InstantiatedWeapons().size(), 2u);
}

TEST_F(PlayerWeaponHandlerTest, NoSecondSwitchRunsWhileOneIsUnderWay) {
  int draws = 0;
  const Registration drawListener = EventHandler::OnWeaponDraw().Add([&](Weapon&) { ++draws; });
  // Each case starts from a fresh loadout and draws a weapon not made yet.
  auto drawsOf = [&](const std::function<void()>& presses, const std::vector<WeaponLoadout>& taken) {
    handler->SetLoadoutWeapons(&taken, true);
    draws = 0;
    presses();
    Wait(3 * handler->switchTime);
    return draws;
  };
  const int oneSwitch = drawsOf([&] { PressSwitch(); }, loadout);
  ASSERT_GT(oneSwitch, 0);
  EXPECT_EQ(drawsOf(
                [&] {
                  PressSwitch();
                  Frames(5);
                  PressSwitch();  // only moves the choice on
                },
                loadout),
            oneSwitch);
  EXPECT_EQ(handler->EquippedIndex(), 2);
  EXPECT_EQ(drawsOf(
                [&] {
                  PressSwitch();
                  Frames(5);
                  handler->PickupWeapon(loadout[2]);  // replaces the switch under way
                },
                std::vector<WeaponLoadout>{loadout[0], loadout[1]}),
            oneSwitch);
  EXPECT_EQ(EquippedId(), loadout[2].weaponID);
}

TEST_F(PlayerWeaponHandlerTest, TheNewWeaponMayFireASwitchTimeAndADrawAfterThePress) {
  handler->SetLoadoutWeapons(&loadout, true);
  Frames(6);
  PressSwitch();
  Wait(handler->switchTime - 0.04);
  EXPECT_EQ(handler->EquippedIndex(), 0);
  Wait(0.06);
  Weapon* drawn = handler->EquippedWeapon();
  ASSERT_EQ(handler->EquippedIndex(), 1);
  EXPECT_FALSE(drawn->IsFiringAllowed());
  Wait(0.12);
  EXPECT_TRUE(drawn->IsFiringAllowed());
}

TEST_F(PlayerWeaponHandlerTest, SwitchingBackKeepsTheRoundsLeft) {
  handler->SetLoadoutWeapons(&loadout, true);
  Frames(6);
  Weapon* first = handler->EquippedWeapon();
  first->SetAmmoLeft(3);
  for (std::size_t i = 0; i < loadout.size(); ++i) {
    PressSwitch();
    Wait(handler->switchTime + 0.05);
  }
  EXPECT_EQ(handler->EquippedWeapon(), first);
  EXPECT_EQ(first->AmmoLeft(), 3);
}

TEST_F(PlayerWeaponHandlerTest, ANewLoadoutReplacesTheWeaponsWithoutTheSwitchWait) {
  handler->SetLoadoutWeapons(&loadout, true);
  Handle<Weapon> old = handler->EquippedWeapon();
  std::vector<WeaponLoadout> promoted{loadout[1]};
  handler->SetLoadoutWeapons(&promoted, true);
  EXPECT_EQ(EquippedId(), loadout[1].weaponID);
  Frames(1);
  EXPECT_FALSE(old) << "the old weapon objects are destroyed";
  std::vector<WeaponLoadout> later{loadout[2]};
  handler->SetLoadoutWeapons(&later, false);
  EXPECT_EQ(handler->EquippedWeapon(), nullptr) << "entry not made yet";
}

TEST_F(PlayerWeaponHandlerTest, AMissingOrCorruptLoadoutChangesNothing) {
  handler->SetLoadoutWeapons(&loadout, true);
  const int before = EquippedId();
  LogCapture log;
  handler->SetLoadoutWeapons(nullptr, true);
  std::vector<WeaponLoadout> corrupt{loadout[0], WeaponLoadout{12, -1, -1, -1, {}}};
  handler->SetLoadoutWeapons(&corrupt, true);
  EXPECT_TRUE(log.Contains("Null loadout."));
  EXPECT_TRUE(log.Contains("Corrupt weapon loadout"));
  EXPECT_EQ(EquippedId(), before);
  EXPECT_EQ(handler->LoadoutWeapons().size(), loadout.size());
}

TEST_F(PlayerWeaponHandlerTest, APickupGoesInFrontOnceAndIsDrawn) {
  handler->SetLoadoutWeapons(&loadout, true);
  WeaponLoadout pickup = loadout[2];
  std::vector<WeaponLoadout> twoEntries{loadout[0], loadout[1]};
  handler->SetLoadoutWeapons(&twoEntries, true);
  handler->PickupWeapon(pickup);
  EXPECT_EQ(handler->LoadoutWeapons().front(), pickup);
  LogCapture log;
  handler->AddLoadoutWeapon(pickup);
  EXPECT_TRUE(log.Contains("Tried to add already added weapon: "));
  EXPECT_EQ(handler->LoadoutWeapons().size(), 3u);
  Wait(handler->switchTime + 0.05);
  EXPECT_EQ(EquippedId(), pickup.weaponID);
}

TEST_F(PlayerWeaponHandlerTest, DisablingDropsEveryWeapon) {
  handler->SetLoadoutWeapons(&loadout, true);
  Handle<Weapon> weapon = handler->EquippedWeapon();
  handler->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(weapon);
  EXPECT_FALSE(handler->IsSetup());
}

}  // namespace
}  // namespace brimhold::testing
