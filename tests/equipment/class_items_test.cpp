/*
 * Checks how a class's weapons and ammunition are saved to preferences, read back and turned into
 * a loadout. Values are checked on both paths: a setter refuses or replaces what the slot does not
 * offer or the player does not own, and a reader falls back to the default if the stored value
 * fails the same tests. Several tests therefore write to PrefStore directly, which skips the
 * setter and exercises the reader alone. The last part covers the selected class and the buttons
 * that change it.
 */
#include "equipment/class_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "equipment/weapon_class_item.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "weapons/catalogue_queries.h"
#include "weapons/catalogue_weapon_fixture.h"

namespace brimhold::testing {
namespace {

using ClassLoadouts = CatalogueWeaponTest;
using Type = WeaponEquipType;

// The order of `expected` is the order of the slots in GetUserLoadout, as the two are compared by
// index.
struct DefaultCase {
  WeaponClass weaponClass;
  std::vector<int> expected;  // primary, secondary, knife, equipment
};

TEST_F(ClassLoadouts, WithEmptyPreferencesEachClassCarriesItsDefaults) {
  const std::vector<DefaultCase> cases = {
      {WeaponClass::Assault, {20, 8, 5, 4}},
      {WeaponClass::Engineer, {28, 8, 5, 4}},
      {WeaponClass::Support, {16, 8, 5, 4}},
      {WeaponClass::Recon, {27, 8, 5, 4}},
  };
  // Read before any class is selected, so this is the starting class for empty preferences.
  EXPECT_EQ(ClassItems::CurrentClass(), WeaponClass::Assault);
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.weaponClass)));
    ClassItems::SetCurrentClass(c.weaponClass);
    const std::vector<WeaponLoadout> loadout = ClassItems::GetUserLoadout();
    ASSERT_EQ(loadout.size(), 4u);
    for (std::size_t slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(loadout[slot].weaponID, c.expected[slot]);
      EXPECT_EQ(loadout[slot].ammoID, 0);  // the first ammunition type
      EXPECT_EQ(loadout[slot].LoadedAmmo, -1);
      EXPECT_EQ(loadout[slot].MagazineAmmo, -1);
    }
    EXPECT_EQ(ClassItems::GetPrimaryWeapon(), c.expected[0]);
  }
  // The loop leaves Recon selected, whose primary is 27, hence the lookup of that weapon.
  EXPECT_EQ(ClassItems::GetWeapon(Type::Primary).AttachmentIDs,
            InventoryManager::GetWeaponByID(27)->GetSavedAttachmentIDs());
}

// These strings are what players' stored choices are filed under, so changing the spelling would
// lose them. The ammunition key is lower case and has no slot, as one choice serves the whole
// class.
TEST_F(ClassLoadouts, PreferenceKeysAreTheClassAndSlotNames) {
  ClassItems::WeaponClassLayout layout(WeaponClass::Assault);
  EXPECT_EQ(layout.WeaponKey(Type::Primary), "AssaultPrimary");
  EXPECT_EQ(layout.AmmoKey(), "Assaultammo");
}

TEST_F(ClassLoadouts, SavedWeaponsAreReadBackAndAnnounced) {
  std::vector<int> announced;
  // Declared after the vector it writes to, so the listener goes first when the test ends.
  const Registration listening =
      ClassItems::OnWeaponChange().Add([&](WeaponClass, WeaponEquipType, int id) { announced.push_back(id); });
  // Saves for a class that is not the current one; the class named in the call decides the key.
  EXPECT_TRUE(ClassItems::SetWeapon(WeaponClass::Recon, Type::Primary, 3));
  EXPECT_EQ(PrefStore::Current().GetInt("ReconPrimary"), 3);
  EXPECT_EQ(announced, std::vector<int>{3});
  ClassItems::SetCurrentClass(WeaponClass::Recon);
  EXPECT_EQ(ClassItems::GetPrimaryWeapon(), 3);
}

TEST_F(ClassLoadouts, AWeaponTheSlotDoesNotOfferIsNeitherSavedNorRead) {
  // Weapon 20 is a real one, the Assault default, but it is not offered to Recon.
  EXPECT_FALSE(ClassItems::SetWeapon(WeaponClass::Recon, Type::Primary, 20));
  EXPECT_FALSE(ClassItems::SetWeapon(WeaponClass::Recon, Type::Primary, 999));
  // A refusal leaves no key at all, so the class keeps following its default.
  EXPECT_FALSE(PrefStore::Current().HasKey("ReconPrimary"));

  PrefStore::Current().SetInt("SupportSecondary", 999);  // a stale or edited preference
  LogCapture log;
  ClassItems::SetCurrentClass(WeaponClass::Support);
  // The secondary falls back to its default, 8, with one warning and no failure.
  EXPECT_EQ(ClassItems::GetWeapon(Type::Secondary).weaponID, 8);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(ClassLoadouts, AWeaponThePlayerDoesNotOwnIsNeitherSavedNorRead) {
  constexpr int BullpupRifle = 24;  // offered to Assault primaries, not their default
  // The player owns everything except this rifle, so ownership is the one reason left to refuse
  // it.
  InstallBoughtItemQuery([](PurchaseType type, int id) { return type != PurchaseType::Weapon || id != BullpupRifle; });
  EXPECT_FALSE(ClassItems::SetWeapon(WeaponClass::Assault, Type::Primary, BullpupRifle));
  EXPECT_FALSE(PrefStore::Current().HasKey("AssaultPrimary"));
  // Written past the setter, so now the reader has to notice that the weapon isn't owned.
  PrefStore::Current().SetInt("AssaultPrimary", BullpupRifle);
  EXPECT_EQ(ClassItems::GetWeapon(Type::Primary).weaponID, 20);

  InstallBoughtItemQuery([](PurchaseType, int) { return true; });
  // The same call succeeds once the weapon is owned, which shows that the slot does offer it.
  EXPECT_TRUE(ClassItems::SetWeapon(WeaponClass::Assault, Type::Primary, BullpupRifle));
}

TEST_F(ClassLoadouts, TheClassAmmunitionIsNormalisedAndSharedByEverySlot) {
  // With everything owned, the unknown number 77 can be turned down only for being unknown.
  InstallBoughtItemQuery([](PurchaseType, int) { return true; });
  ClassItems::SetAmmunitionType(WeaponClass::Assault, 77);  // unknown: the default is kept
  // The fallback of -5 tells a stored 0 from no entry: the setter writes the default and does not
  // just return.
  EXPECT_EQ(PrefStore::Current().GetInt("Assaultammo", -5), 0);
  ClassItems::SetAmmunitionType(WeaponClass::Assault, 2);
  EXPECT_EQ(PrefStore::Current().GetInt("Assaultammo"), 2);
  // The slots have no ammunition of their own; all of them take the class's choice.
  for (const WeaponLoadout& slot : ClassItems::GetUserLoadout()) EXPECT_EQ(slot.ammoID, 2);
  EXPECT_EQ(ClassItems::GetSetup().GetAmmunitionType()->ID, 2);
}

TEST_F(ClassLoadouts, AmmunitionThePlayerDoesNotOwnIsNeitherCarriedNorSaved) {
  PrefStore::Current().SetInt("Assaultammo", 2);  // sold, and not bought: a stale or edited value
  LogCapture log;
  // The stored 2 is passed over when read, in every slot.
  for (const WeaponLoadout& slot : ClassItems::GetUserLoadout()) EXPECT_EQ(slot.ammoID, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ammunition 2 isn't owned; using the default"));
  ClassItems::SetAmmunitionType(WeaponClass::Engineer, 2);
  // Again -5 would mean that nothing was stored; the setter saved the default in place of the type
  // that isn't owned.
  EXPECT_EQ(PrefStore::Current().GetInt("Engineerammo", -5), 0);

  // Replaces the query with one that owns this single ammunition type, after which the same setter
  // call keeps the 2.
  InstallBoughtItemQuery([](PurchaseType type, int id) { return type == PurchaseType::Ammo && id == 2; });
  ClassItems::SetAmmunitionType(WeaponClass::Engineer, 2);
  ClassItems::SetCurrentClass(WeaponClass::Engineer);
  EXPECT_EQ(ClassItems::GetWeapon(Type::Primary).ammoID, 2);
}

TEST_F(ClassLoadouts, TheStartingClassIsTheLastOneSelected) {
  // Stored before CurrentClass is first asked, as it would be when the game starts with earlier
  // preferences.
  PrefStore::Current().SetInt(ClassItems::LastClassKey, 1);
  EXPECT_EQ(ClassItems::CurrentClass(), WeaponClass::Engineer);
}

// Uses a context of its own and not the fixture, so the bad number is in place before anything
// reads the class.
TEST(ClassLoadoutsPreferences, AClassNumberThatIsNoClassStartsAsAssault) {
  ClientContext context;
  // Makes the new context the current one, so that PrefStore::Current() and ClassItems work on it
  // until the test ends.
  ContextScope scope(context);
  PrefStore::Current().SetInt(ClassItems::LastClassKey, 9);
  LogCapture log;
  EXPECT_EQ(ClassItems::CurrentClass(), WeaponClass::Assault);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(ClassLoadouts, SelectingAClassButtonStoresItAndShowsItsObjects) {
  std::vector<WeaponClassItem*> buttons;
  std::vector<GameObject*> shown;
  for (WeaponClass weaponClass : {WeaponClass::Assault, WeaponClass::Engineer}) {
    GameObject* object = GameObject::Create("class button");
    // Kept inactive while its fields are filled in, so the component does not come to life before
    // it knows its class and its panel.
    object->SetActive(false);
    auto* button = object->AddComponent<WeaponClassItem>();
    button->ActivatedWeaponClass = weaponClass;
    shown.push_back(GameObject::Create("class panel"));
    button->activatedGameObjects = {shown.back()};
    object->SetActive(true);
    buttons.push_back(button);
  }
  // The buttons take up the stored class by themselves: Assault is active although nothing has
  // been selected.
  Frames(1);  // start applies the current class
  EXPECT_TRUE(buttons[0]->IsActive());
  EXPECT_FALSE(shown[1]->activeSelf());

  // One call has to update both buttons: the new one lights up and shows its panel, and the old
  // one gives up its colour and hides its own.
  buttons[1]->SelectClass();
  EXPECT_EQ(ClassItems::CurrentClass(), WeaponClass::Engineer);
  EXPECT_EQ(PrefStore::Current().GetInt(ClassItems::LastClassKey), 1);
  EXPECT_FALSE(buttons[0]->IsActive());
  EXPECT_TRUE(shown[1]->activeSelf());
  EXPECT_FALSE(shown[0]->activeSelf());
  EXPECT_EQ(buttons[1]->background, buttons[1]->activeColor);
  EXPECT_EQ(buttons[0]->background, buttons[0]->inactiveColor);
}

}  // namespace
}  // namespace brimhold::testing
