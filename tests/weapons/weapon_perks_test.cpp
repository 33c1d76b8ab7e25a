/*
 * Checks how attachment perks become multipliers on a weapon and how those multipliers reach its
 * statistics. The fixture fills the inventory catalogue with attachments, a loadout names them by
 * id, and setting the weapon up applies their perks. The tests then read either the raw
 * multipliers or the values derived from them, such as the fire interval and the aimed field of
 * view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equipment/inventory_manager.h"
#include "platform/log/log.h"
#include "weapon_fixture.h"

namespace brimhold::testing {
namespace {

using PerkType = WeaponAttachmentData::PerkType;

WeaponAttachmentData Attachment(int id, AttachmentType type, std::vector<WeaponAttachmentData::Perk> perks) {
  WeaponAttachmentData data;
  data.id = id;
  data.type = type;
  data.fullName = "Attachment " + std::to_string(id);
  data.perks = std::move(perks);
  return data;
}

// Attachments that only change statistics, in a catalogue of their own.
class WeaponPerks : public WeaponTest {
protected:
  WeaponPerks() {
    // The catalogue must exist before a weapon is set up, since loadouts carry only attachment
    // ids. Ids 100 and 101 both carry a fire rate perk on purpose, so that two attachments compete
    // for one multiplier.
    InventoryManager::Create(InventoryCatalogue(
        {},
        {Attachment(100, AttachmentType::Barrel, {{PerkType::FireRate, 0.9f}}),
         Attachment(101, AttachmentType::Rail, {{PerkType::FireRate, 0.8f}}),
         Attachment(102, AttachmentType::Magazine, {{PerkType::MaxAmmo, 1.5f}, {PerkType::ReloadTime, 0.5f}}),
         Attachment(103, AttachmentType::Sight, {{PerkType::Zoom, 0.5f}})},
        {}, {}));
  }
};

struct PerkCase {
  PerkType perk;
  // A pointer to member lets the loop read the public field directly, which shows that the perk
  // type reaches that field and not merely that the setter and getter agree.
  float Weapon::*multiplier;
};

TEST_F(WeaponPerks, EachPerkTypeIsItsOwnMultiplier) {
  const std::vector<PerkCase> cases = {
      {PerkType::Damage, &Weapon::DamageMultiplier},
      {PerkType::BulletSpeed, &Weapon::BulletSpeedMultiplier},
      {PerkType::MaxSpread, &Weapon::MaxSpreadMultiplier},
      {PerkType::BaseSpread, &Weapon::BaseSpreadMultiplier},
      {PerkType::SpreadPerShot, &Weapon::SpreadPerShotMultiplier},
      {PerkType::Zoom, &Weapon::ZoomMultiplier},
      {PerkType::FireRate, &Weapon::FireRateMultiplier},
      {PerkType::MaxAmmo, &Weapon::MaxAmmoMultiplier},
      {PerkType::ReloadTime, &Weapon::ReloadTimeMultiplier},
      {PerkType::AimedSensitivity, &Weapon::AimedSensitivityMultiplier},
      {PerkType::Recoil, &Weapon::RecoilMultiplier},
  };
  ShotRecordingWeapon* weapon = MakeWeapon();
  for (const PerkCase& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.perk)));
    weapon->AssignPerkValue(c.perk, 0.5f);
    EXPECT_FLOAT_EQ(weapon->*c.multiplier, 0.5f);
    // Multiplying builds on the assigned value: 0.5 * 3 gives 1.5.
    weapon->MultiplyPerkValue(c.perk, 3.0f);
    EXPECT_FLOAT_EQ(weapon->GetPerkValue(c.perk), 1.5f);
  }
  // Assigning to None is ignored, so it still reads as the neutral 1. A value outside the
  // enumeration also reads as 1, but logs an error.
  weapon->AssignPerkValue(PerkType::None, 7.0f);
  EXPECT_FLOAT_EQ(weapon->GetPerkValue(PerkType::None), 1.0f);
  LogCapture log;
  EXPECT_FLOAT_EQ(weapon->GetPerkValue(static_cast<PerkType>(42)), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(WeaponPerks, AttachmentsSetTheMultipliersAndTheLaterOneWins) {
  LogCapture log;
  // Ids 100 and 101 set the fire rate to 0.9 and then 0.8; the result is 0.8, not the product
  // 0.72. The second 102 and the unknown 7 are each refused with an error, which leaves three
  // attachments.
  ShotRecordingWeapon* weapon = MakeWeapon({}, {0, 0, -1, 0, {100, 101, 102, 102, 7}});
  EXPECT_FLOAT_EQ(weapon->FireRateMultiplier, 0.8f);
  EXPECT_FLOAT_EQ(weapon->FireRate(), 0.08f);
  // The authored 30 rounds times 1.5.
  EXPECT_EQ(weapon->BulletsPerClip(), 45);
  EXPECT_EQ(weapon->AmmoLeft(), 45);  // the perk counts before the weapon is filled
  EXPECT_FLOAT_EQ(weapon->ReloadTime(), 1.0f);
  EXPECT_EQ(weapon->Attachments().size(), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Already has attachment: Attachment 102. Weapon: "));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Null WeaponAttachmentData! ID:7. Make sure its added to inventorymanager."));
}

TEST_F(WeaponPerks, PerksChangeTheFireIntervalAndTheAimedFieldOfView) {
  // Shots leave on frames, so the interval is measured to within one; a fire rate long against
  // a frame keeps the perked interval (0.4 s) a clear four frames from the unperked one.
  WeaponSpec spec;
  spec.fireRate = 0.5f;
  ShotRecordingWeapon* weapon = MakeWeapon(spec, {0, 0, -1, -1, {101, 103}});
  weapon->SetTargetPosition(Weapon::Position::Aim);
  // The aimed field of view of 52 is halved by the zoom perk of attachment 103.
  EXPECT_FLOAT_EQ(weapon->CurrentFov(), 26.0f);
  EXPECT_EQ(weapon->AimAttachment()->ID(), 103);
  weapon->QueueShots(2, 0);
  // Thirty 20 ms frames cover 0.6 s, enough for the first shot and the 0.5 * 0.8 = 0.4 s wait
  // before the second.
  Frames(30);
  ASSERT_EQ(weapon->shotTimes.size(), 2u);
  EXPECT_NEAR(weapon->shotTimes[1] - weapon->shotTimes[0], 0.4, kFrame + 1e-6);
}

TEST_F(WeaponPerks, SettingUpAgainStartsFromNoPerks) {
  ShotRecordingWeapon* weapon = MakeWeapon({}, {0, 0, -1, -1, {100}});
  // An empty attachment list must bring the 0.9 from the first setup back to 1, so perks do not
  // carry over between loadouts.
  weapon->SetupAttachments({0, 0, -1, -1, {}});
  EXPECT_FLOAT_EQ(weapon->FireRateMultiplier, 1.0f);
}

}  // namespace
}  // namespace brimhold::testing
