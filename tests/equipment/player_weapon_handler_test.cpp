/*
 * Drives PlayerWeaponHandler through loadouts, switches, pickups and disabling, and checks which
 * weapon is equipped and when. SetLoadoutWeapons replaces the entries, and a weapon object is made
 * when its entry is first drawn, so there can be fewer objects than entries. A press goes in
 * through the scripted input and takes effect only after switchTime, so frames have to run between
 * a press and its check.
 */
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
    // Installed before the handler is made, so that the handler's frames read the scripted input
    // from the start.
    IWeaponInput::InstallCurrent(&input_);
    handler_ = GameObject::Create("Weapons")->AddComponent<PlayerWeaponHandler>();
    loadout_ = ClassItems::GetUserLoadout();
  }
  // A destructor's body runs before the members are destroyed, so the shared pointer is cleared
  // while input_ still exists and is not left dangling.
  ~PlayerWeaponHandlerTest() override { IWeaponInput::InstallCurrent(nullptr); }

  // The key is down for exactly one frame; without the Clear the following frames would still see
  // it down.
  void PressSwitch() {
    input_.down = {InputAction::SwitchWeapon};
    Frames(1);
    input_.Clear();
  }
  // Gives -1 when nothing is equipped, so a comparison with an expected id fails cleanly instead
  // of following a null pointer.
  int EquippedId() const {
    const Weapon* weapon = handler_->EquippedWeapon();
    return weapon ? weapon->WeaponID() : -1;
  }

  ScriptedWeaponInput input_;
  // Owned by the Weapons object it was added to, not by the fixture.
  PlayerWeaponHandler* handler_ = nullptr;
  std::vector<WeaponLoadout> loadout_;
};

TEST_F(PlayerWeaponHandlerTest, TakingALoadoutDrawsItsFirstEntryAtOnce) {
  // Tests in this file use entries up to loadout_[2], so they depend on at least three.
  ASSERT_GE(loadout_.size(), 3u);
  handler_->SetLoadoutWeapons(&loadout_, true);
  EXPECT_TRUE(handler_->IsSetup());
  EXPECT_EQ(EquippedId(), loadout_[0].weaponID);
  EXPECT_EQ(handler_->InstantiatedWeapons().size(), 1u) << "weapons are made when first taken";
  EXPECT_EQ(handler_->EquippedWeapon()->transform().parent(), &handler_->transform());
}

TEST_F(PlayerWeaponHandlerTest, TwoQuickPressesEndOnTheThirdEntryAfterOneSwitch) {
  handler_->SetLoadoutWeapons(&loadout_, true);
  PressSwitch();
  EXPECT_FALSE(handler_->CanSwitch());
  EXPECT_TRUE(handler_->headSwitch);
  Frames(5);
  // This press falls within the switch under way, so it moves the choice from entry 1 to entry 2
  // and starts no switch of its own.
  PressSwitch();
  EXPECT_EQ(handler_->NextToEquip(), 2);
  Wait(handler_->switchTime);
  EXPECT_TRUE(handler_->CanSwitch());
  EXPECT_EQ(handler_->EquippedIndex(), 2);
  EXPECT_EQ(EquippedId(), loadout_[2].weaponID);
  // Entries 0 and 2 were made; entry 1 was passed over before it was drawn.
  EXPECT_EQ(handler_->InstantiatedWeapons().size(), 2u);
}

TEST_F(PlayerWeaponHandlerTest, NoSecondSwitchRunsWhileOneIsUnderWay) {
  int draws = 0;
  // The listener writes to draws by reference, so draws is declared first and outlives the
  // registration.
  const Registration drawListener = EventHandler::OnWeaponDraw().Add([&](Weapon&) { ++draws; });
  // Each case starts from a fresh loadout and draws a weapon not made yet.
  auto drawsOf = [&](const std::function<void()>& presses, const std::vector<WeaponLoadout>& taken) {
    handler_->SetLoadoutWeapons(&taken, true);
    // Reset after the loadout is taken, since taking it draws the first entry at once and that
    // draw is not to be counted.
    draws = 0;
    presses();
    // Long enough for a second switch, had one started, to finish and be counted.
    Wait(3 * handler_->switchTime);
    return draws;
  };
  // One switch may raise more than one draw event, so its count is measured here and the other
  // cases are compared with that instead of with 1.
  const int oneSwitch = drawsOf([&] { PressSwitch(); }, loadout_);
  ASSERT_GT(oneSwitch, 0);
  EXPECT_EQ(drawsOf(
                [&] {
                  PressSwitch();
                  Frames(5);
                  PressSwitch();  // only moves the choice on
                },
                loadout_),
            oneSwitch);
  EXPECT_EQ(handler_->EquippedIndex(), 2);
  // The temporary loadout lives until the whole check is evaluated, so the pointer given to
  // SetLoadoutWeapons stays valid through the waits.
  EXPECT_EQ(drawsOf(
                [&] {
                  PressSwitch();
                  Frames(5);
                  handler_->PickupWeapon(loadout_[2]);  // replaces the switch under way
                },
                std::vector<WeaponLoadout>{loadout_[0], loadout_[1]}),
            oneSwitch);
  EXPECT_EQ(EquippedId(), loadout_[2].weaponID);
}

TEST_F(PlayerWeaponHandlerTest, TheNewWeaponMayFireASwitchTimeAndADrawAfterThePress) {
  handler_->SetLoadoutWeapons(&loadout_, true);
  Frames(6);
  PressSwitch();
  // Stops just short of the switch time, with entry 0 still in hand; the next wait carries it just
  // past, where entry 1 is equipped but still being drawn.
  Wait(handler_->switchTime - 0.04);
  EXPECT_EQ(handler_->EquippedIndex(), 0);
  Wait(0.06);
  Weapon* drawn = handler_->EquippedWeapon();
  ASSERT_EQ(handler_->EquippedIndex(), 1);
  EXPECT_FALSE(drawn->IsFiringAllowed());
  Wait(0.12);
  EXPECT_TRUE(drawn->IsFiringAllowed());
}

TEST_F(PlayerWeaponHandlerTest, SwitchingBackKeepsTheRoundsLeft) {
  handler_->SetLoadoutWeapons(&loadout_, true);
  Frames(6);
  Weapon* first = handler_->EquippedWeapon();
  first->SetAmmoLeft(3);
  // As many switches as there are entries lead once round the loadout and back to the first.
  for (std::size_t i = 0; i < loadout_.size(); ++i) {
    PressSwitch();
    // The extra 0.05 s makes sure the switch is over; a press during it would only move the choice
    // on.
    Wait(handler_->switchTime + 0.05);
  }
  EXPECT_EQ(handler_->EquippedWeapon(), first);
  EXPECT_EQ(first->AmmoLeft(), 3);
}

TEST_F(PlayerWeaponHandlerTest, ANewLoadoutReplacesTheWeaponsWithoutTheSwitchWait) {
  handler_->SetLoadoutWeapons(&loadout_, true);
  // A Handle turns false once its object is destroyed, so it can be tested where a raw pointer
  // would dangle.
  Handle<Weapon> old = handler_->EquippedWeapon();
  std::vector<WeaponLoadout> promoted{loadout_[1]};
  handler_->SetLoadoutWeapons(&promoted, true);
  EXPECT_EQ(EquippedId(), loadout_[1].weaponID);
  Frames(1);
  EXPECT_FALSE(old) << "the old weapon objects are destroyed";
  std::vector<WeaponLoadout> later{loadout_[2]};
  // With false the first entry is not drawn, and as its weapon has not been made, nothing is
  // equipped.
  handler_->SetLoadoutWeapons(&later, false);
  EXPECT_EQ(handler_->EquippedWeapon(), nullptr) << "entry not made yet";
}

TEST_F(PlayerWeaponHandlerTest, AMissingOrCorruptLoadoutChangesNothing) {
  handler_->SetLoadoutWeapons(&loadout_, true);
  const int before = EquippedId();
  LogCapture log;
  handler_->SetLoadoutWeapons(nullptr, true);
  // The catalogue has no weapon 12. One such entry next to a good one is enough for the whole
  // loadout to be refused.
  std::vector<WeaponLoadout> corrupt{loadout_[0], WeaponLoadout{12, -1, -1, -1, {}}};
  handler_->SetLoadoutWeapons(&corrupt, true);
  EXPECT_TRUE(log.Contains("Null loadout."));
  EXPECT_TRUE(log.Contains("Corrupt weapon loadout"));
  EXPECT_EQ(EquippedId(), before);
  EXPECT_EQ(handler_->LoadoutWeapons().size(), loadout_.size());
}

TEST_F(PlayerWeaponHandlerTest, APickupGoesInFrontOnceAndIsDrawn) {
  handler_->SetLoadoutWeapons(&loadout_, true);
  WeaponLoadout pickup = loadout_[2];
  std::vector<WeaponLoadout> twoEntries{loadout_[0], loadout_[1]};
  handler_->SetLoadoutWeapons(&twoEntries, true);
  handler_->PickupWeapon(pickup);
  EXPECT_EQ(handler_->LoadoutWeapons().front(), pickup);
  LogCapture log;
  // Adding the same entry again is only logged, so two entries and one pickup stay at three.
  handler_->AddLoadoutWeapon(pickup);
  EXPECT_TRUE(log.Contains("Tried to add already added weapon: "));
  EXPECT_EQ(handler_->LoadoutWeapons().size(), 3u);
  Wait(handler_->switchTime + 0.05);
  EXPECT_EQ(EquippedId(), pickup.weaponID);
}

TEST_F(PlayerWeaponHandlerTest, DisablingDropsEveryWeapon) {
  handler_->SetLoadoutWeapons(&loadout_, true);
  Handle<Weapon> weapon = handler_->EquippedWeapon();
  handler_->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(weapon);
  EXPECT_FALSE(handler_->IsSetup());
}

}  // namespace
}  // namespace brimhold::testing
