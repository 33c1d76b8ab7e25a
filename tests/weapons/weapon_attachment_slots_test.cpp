/*
 * Takes the attachment slots of catalogue weapons from their options and defaults, through saved
 * and random choices, to the models on a spawned weapon. Choices are stored as preferences under a
 * key for the weapon and slot, and reading them back yields the ids of a loadout. Templates are
 * edited in place, while spawned weapons carry the models. Ownership comes from the installed
 * bought-item query and random picks from the installed random source, so a test sets these before
 * the calls that depend on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogue_weapon_fixture.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "weapons/catalogue_queries.h"
#include "weapons/sight_attachment.h"

namespace brimhold::testing {
namespace {

using WeaponAttachmentSlots = CatalogueWeaponTest;
using Ids = std::vector<int>;

constexpr int Carbine = 20;     // iron sights built in; sight, barrel, muzzle, rail, magazine
constexpr int BoltAction = 27;  // the 8x scope built in
constexpr int RedDot = 1, IronSights = 3, SniperScope8x = 5, LongRangeScope = 6;

// Gives a reference to the template itself, so edits to its slots are not made on a copy. The id
// has to exist, because the result is dereferenced.
Weapon& Template(int id) { return *InventoryManager::GetWeaponByID(id); }

// Finds the object made for an attachment, or null if the weapon has none. Null entries are
// skipped, and hidden models are found too, so callers check activeSelf separately.
GameObject* ModelOf(const Weapon& weapon, int attachmentId) {
  for (const auto& model : weapon.InstantiatedAttachments())
    if (model && model->Data->ID() == attachmentId) return &model->gameObject();
  return nullptr;
}

TEST_F(WeaponAttachmentSlots, SlotsOptionsAndDefaultsComeFromTheCatalogue) {
  Weapon& carbine = Template(Carbine);
  EXPECT_EQ(carbine.GetSupportedTypes(),
            (std::vector<AttachmentType>{AttachmentType::Sight, AttachmentType::Barrel, AttachmentType::Muzzle,
                                         AttachmentType::Rail, AttachmentType::Magazine}));
  EXPECT_EQ(carbine.GetExistingAttachmentIDs(), Ids{IronSights});
  const auto* sights = carbine.GetWeaponAttachmentOptions(AttachmentType::Sight);
  ASSERT_NE(sights, nullptr);
  EXPECT_EQ(sights->front()->ID(), IronSights);
  // Weapon 14 has no muzzle slot, which is answered with null.
  EXPECT_EQ(Template(14).GetWeaponAttachmentOptions(AttachmentType::Muzzle), nullptr);
}

TEST_F(WeaponAttachmentSlots, TheDefaultMovesToTheFrontOfItsOptions) {
  Weapon& carbine = Template(Carbine);
  Weapon::AttachmentTypeData& sight = carbine.AllAttachments.front();
  // Disturbs the order by hand; the lookup has to put the default first whatever it finds there.
  std::swap(sight.Options[0], sight.Options[2]);
  const auto* options = carbine.GetWeaponAttachmentOptions(AttachmentType::Sight);
  EXPECT_EQ(options->front()->ID(), IronSights);
  EXPECT_EQ(sight.Options.front()->ID(), IronSights);  // the template keeps the new order

  // The 8x scope is not among the carbine's sights, so there is no entry to move to the front and
  // the lookup reports it.
  sight.Default = InventoryManager::GetAttachment(SniperScope8x);
  LogCapture log;
  carbine.GetWeaponAttachmentOptions(AttachmentType::Sight);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Default attachment not in attachment options! Weapon: AR-15 Carbine"));
}

TEST_F(WeaponAttachmentSlots, SavedChoicesNeedToBeOwnedAndOffered) {
  Weapon& carbine = Template(Carbine);
  const WeaponAttachmentData* redDot = InventoryManager::GetAttachment(RedDot);
  // The key is made of w, the weapon id and the slot name.
  EXPECT_EQ(carbine.GetTypeData(AttachmentType::Sight)->GetSaveKey(carbine), "w20Sight");
  EXPECT_FALSE(carbine.SaveAttachment(redDot));  // not bought
  EXPECT_FALSE(PrefStore::Current().HasKey("w20Sight"));

  InstallBoughtItemQuery([](PurchaseType, int) { return true; });
  EXPECT_TRUE(carbine.SaveAttachment(redDot));
  EXPECT_EQ(PrefStore::Current().GetInt("w20Sight"), RedDot);
  // Slots without a saved choice give their default, and a slot with neither gives no entry, so
  // five slots yield four ids.
  EXPECT_EQ(carbine.GetSavedAttachmentIDs(), (Ids{RedDot, 14, 7, 12}));  // no rail default

  InstallBoughtItemQuery({});  // the red dot is no longer owned
  // Ownership is checked when a choice is read and not just when it is saved, so the default takes
  // over from the red dot.
  EXPECT_EQ(carbine.GetSavedAttachments().front()->ID(), IronSights);
  EXPECT_EQ(carbine.GetSavedLoadout(InventoryManager::GetAmmoByID(2)),
            (WeaponLoadout{Carbine, 2, -1, -1, {IronSights, 14, 7, 12}}));
}

TEST_F(WeaponAttachmentSlots, ADefaultTheyCannotOwnIsReportedButStillChosen) {
  LogCapture log;
  Weapon& rifle = Template(BoltAction);
  EXPECT_EQ(rifle.GetSavedAttachmentIDs().front(), SniperScope8x);  // not sold: owned
  // Counted before the carbine is touched, so a warning found later comes from its default and not
  // from the rifle's.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  Weapon& carbine = Template(Carbine);
  // Nothing is bought in this test, so the red dot is a default that is not owned. It is still
  // chosen, which keeps the slot from being left empty.
  carbine.AllAttachments.front().Default = InventoryManager::GetAttachment(RedDot);
  EXPECT_EQ(carbine.GetSavedAttachmentIDs().front(), RedDot);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "Default attachment Red Dot Sight isn't unlocked. Weapon: AR-15 Carbine!"));
}

TEST_F(WeaponAttachmentSlots, RefusedChoicesAreLoggedByName) {
  Weapon& carbine = Template(Carbine);
  LogCapture log;
  // Three different refusals follow: no data, no slot of that type, and a slot that does not offer
  // the attachment. The result is false each time, so the logged error is what tells them apart.
  EXPECT_FALSE(carbine.SaveAttachment(nullptr));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Data null"));
  EXPECT_FALSE(Template(14).SaveAttachment(InventoryManager::GetAttachment(7)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find attachmentTypeData for type Muzzle"));
  EXPECT_FALSE(carbine.SaveAttachment(InventoryManager::GetAttachment(SniperScope8x)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find attachment 5, Sight"));
}

TEST_F(WeaponAttachmentSlots, RandomLoadoutsPickOneOfferedOptionPerSlot) {
  Weapon& carbine = Template(Carbine);
  RandomSource::InstallCurrent(std::make_unique<SeededRandom>(99));
  const WeaponLoadout first = carbine.GetRandomWeaponLoadout();
  // Installing the same seed again restarts the sequence; without this the second loadout would
  // continue from where the first stopped.
  RandomSource::InstallCurrent(std::make_unique<SeededRandom>(99));
  EXPECT_EQ(carbine.GetRandomWeaponLoadout(), first);
  EXPECT_EQ(first.ammoID, InventoryManager::DefaultAmmunitionID());
  // The ids are in slot order with one for each slot, which lets the loop use the same index for
  // both lists. A different length has to end the test before that.
  ASSERT_EQ(first.AttachmentIDs.size(), carbine.AllAttachments.size());
  for (std::size_t i = 0; i < first.AttachmentIDs.size(); ++i) {
    const auto& options = carbine.AllAttachments[i].Options;
    EXPECT_TRUE(std::any_of(options.begin(), options.end(),
                            [&](const auto* option) { return option->ID() == first.AttachmentIDs[i]; }));
  }
  // Over many draws every option of the sight slot comes up.
  std::vector<int> seen;
  // The front id belongs to the sight slot. The source was seeded above, so the 200 draws are the
  // same on each run.
  for (int draw = 0; draw < 200; ++draw) seen.push_back(carbine.GetRandomAttachmentIDs().front());
  for (int id : {IronSights, RedDot, 2, 4}) EXPECT_NE(std::find(seen.begin(), seen.end(), id), seen.end()) << id;
}

TEST_F(WeaponAttachmentSlots, ALoadoutWithoutTheBuiltInScopeHidesItAndPlacesTheFittedOne) {
  Weapon* rifle = Spawn(BoltAction, {BoltAction, 0, -1, -1, {LongRangeScope, 14, 7, 12}});
  ASSERT_NE(rifle, nullptr);
  // The built-in scope belongs to the weapon, so choosing another sight switches its model off and
  // does not remove it; both can be looked up here.
  GameObject* builtIn = ModelOf(*rifle, SniperScope8x);
  GameObject* fitted = ModelOf(*rifle, LongRangeScope);
  ASSERT_NE(builtIn, nullptr);
  ASSERT_NE(fitted, nullptr);
  EXPECT_FALSE(builtIn->activeSelf());
  EXPECT_TRUE(fitted->activeSelf());
  EXPECT_EQ(fitted->transform().localPosition, Vec3::Zero());
  EXPECT_EQ(rifle->AimAttachment()->ID(), LongRangeScope);
  EXPECT_FLOAT_EQ(rifle->ZoomMultiplier, 0.7f);
  EXPECT_FLOAT_EQ(rifle->SensitivityMultiplier().x, 0.35f);

  Weapon* standard = Spawn(BoltAction, Template(BoltAction).GetStandardLoadout(nullptr));
  EXPECT_TRUE(ModelOf(*standard, SniperScope8x)->activeSelf());
  // The long-range scope is not in the standard loadout, so no model exists for it, not even a
  // hidden one.
  EXPECT_EQ(ModelOf(*standard, LongRangeScope), nullptr);
}

TEST_F(WeaponAttachmentSlots, ARecordedSightPoseIsTheAimPose) {
  Weapon* carbine = Spawn(Carbine, {Carbine, 0, -1, -1, {RedDot}});
  carbine->SetTargetPosition(Weapon::Position::Aim);
  EXPECT_EQ(carbine->TargetLocalPos(), carbine->AimedPosition);  // nothing recorded yet

  carbine->SetTargetPosition(Weapon::Position::Default);
  // Poses the weapon by hand. RecordAim stores this local position for the sight, and the next aim
  // returns it in place of AimedPosition.
  carbine->transform().localPosition = {0.01f, -0.05f, 0.2f};
  LogCapture log;
  auto* sight = ModelOf(*carbine, RedDot)->GetComponent<SightAttachment>();
  ASSERT_NE(sight, nullptr);
  sight->RecordAim();
  EXPECT_TRUE(log.Contains("Done!"));
  ASSERT_EQ(carbine->SightAttachmentDatas.size(), 1u);
  sight->RecordAim();  // recording again updates the entry
  EXPECT_EQ(carbine->SightAttachmentDatas.size(), 1u);
  carbine->SetTargetPosition(Weapon::Position::Aim);
  EXPECT_EQ(carbine->TargetLocalPos(), (Vec3{0.01f, -0.05f, 0.2f}));

  // Without its data the sight has no attachment to record a pose for, so the call ends in an
  // error.
  sight->Data = nullptr;
  sight->RecordAim();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Data null!"));
}

TEST_F(WeaponAttachmentSlots, AnAttachmentWithoutAPlacementIsNotPlaced) {
  Weapon* carbine = Spawn(Carbine, {Carbine, 0, -1, -1, {}});
  LogCapture log;
  // The carbine's slots hold no placement for this scope, so the call logs an error and creates no
  // model.
  carbine->AddAttachment(InventoryManager::GetAttachment(LongRangeScope));  // not its option
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No attachment placement for attachment 6"));
  EXPECT_EQ(ModelOf(*carbine, LongRangeScope), nullptr);
}

}  // namespace
}  // namespace brimhold::testing
