/*
 * Compares the key constants of several classes with the literal names under which players'
 * settings and progress are stored. The first test covers fixed keys and prefixes, the second the
 * keys that are put together at run time from a class and a slot. The expected side is written out
 * by hand, since building it from the same constants would let a renaming pass unnoticed.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "equipment/class_items.h"
#include "match/property_keys.h"
#include "profile/preference_keys.h"
#include "util/settings.h"

namespace brimhold::testing {
namespace {

// Stored preferences are found by these names on players' devices: a renamed key orphans
// what was stored under the old one, so each name is pinned here as a literal.
TEST(PreferenceKeyNames, EveryStoredKeyKeepsItsName) {
  using utility::Settings;
  // Only keys listed here are checked, so a new stored key needs its own row. The views are
  // compared by their characters, and capitals count: "Kills" and "kills" would be two different
  // entries.
  const struct {
    std::string_view key, stored;
  } keys[] = {
      {PreferenceKeys::Online, "online"},
      {PreferenceKeys::SaveKey, "savekey"},
      {PreferenceKeys::SlotPrefix, "path-"},
      {PreferenceKeys::LegacyProfileMerged, "legacy-profile-merged"},
      {PreferenceKeys::LegacyUsername, "usernameKey"},
      {PreferenceKeys::LegacyKills, "Kills"},
      {PreferenceKeys::LegacyHeadshots, "Headshots"},
      {PreferenceKeys::LegacyDeaths, "Deaths"},
      {PreferenceKeys::LegacyScore, "Score"},
      {PreferenceKeys::LegacyFlagsCaptured, "FlagsCaptured"},
      {PreferenceKeys::LegacyFriends, "friends-list"},
      {PreferenceKeys::FirstTime, "firsttime"},
      {PreferenceKeys::AgreeToPolicy, "agreetopolicy"},
      {PreferenceKeys::LastServer, "last-server"},
      {PreferenceKeys::ServerVersion, "serverversion"},
      {PreferenceKeys::LastUpdateVersion, "luv"},
      {PreferenceKeys::AdCount, "ad-count"},
      {PreferenceKeys::WatchedAdPrompt, "watched-ad-prompt"},
      {PreferenceKeys::Times, "times"},
      {PreferenceKeys::Rate, "rate"},
      {PreferenceKeys::LastUpdate, "lastUpdate"},
      {PreferenceKeys::Language, "lang"},
      {PreferenceKeys::TranslationPrefix, "translation-"},
      {PreferenceKeys::AnnouncementCache, "ann-cache"},
      {Settings::TouchSensitivityKey, "sensitivity"},
      {Settings::ControllerSensitivityKey, "gcsensitivity"},
      {Settings::GyroSensitivityKey, "gysensitivity"},
      {Settings::ControlsKey, "controls"},
      {Settings::InvertXKey, "invertx"},
      {Settings::InvertYKey, "inverty"},
      {Settings::ChatFilter, "chatfilter"},
      {PropertyKeys::VolumeKey, "volume"},
      {ClassItems::LastClassKey, "lastClass"},
  };
  for (const auto& [key, stored] : keys) EXPECT_EQ(key, stored);
}

// A class's weapon and ammunition choices are stored under keys made of the class's and the
// slot's names.
TEST(PreferenceKeyNames, LoadoutChoicesKeepTheirKeys) {
  // Each row takes another class and another slot, which covers four of each without listing every
  // pairing. Recon with Equipment, for example, must give "ReconEquipment".
  const struct {
    WeaponClass weaponClass;
    WeaponEquipType slot;
    const char *weapon, *ammo;
  } keys[] = {
      {WeaponClass::Assault, WeaponEquipType::Primary, "AssaultPrimary", "Assaultammo"},
      {WeaponClass::Engineer, WeaponEquipType::Secondary, "EngineerSecondary", "Engineerammo"},
      {WeaponClass::Support, WeaponEquipType::Knife, "SupportKnife", "Supportammo"},
      {WeaponClass::Recon, WeaponEquipType::Equipment, "ReconEquipment", "Reconammo"},
  };
  for (const auto& key : keys) {
    const ClassItems::WeaponClassLayout layout(key.weaponClass);
    EXPECT_EQ(layout.WeaponKey(key.slot), key.weapon);
    // The ammunition key has no slot in it: a class has a single one, whichever slot the row
    // names.
    EXPECT_EQ(layout.AmmoKey(), key.ammo);
  }
}

}  // namespace
}  // namespace brimhold::testing
