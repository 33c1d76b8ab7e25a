/*
 * Saves and loads profiles through the preference store and checks what is written under "path-"
 * plus the slot name, and which window the player is shown when something fails. A load answers
 * through a callback. With an unreadable profile that answer waits until the player has chosen in
 * the window, so those tests answer the window themselves.
 */
#include "profile/local_save_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/log/log.h"
#include "profile/preference_keys.h"
#include "profile_store_fixture.h"

namespace brimhold {
namespace {

class LocalSave : public testing::ProfileStoreTest {
protected:
  LocalSaveSystem local_;

  // The answer of a load that answers at once.
  std::optional<SaveDataBundle> Load(std::string_view slot = {}) {
    std::optional<SaveDataBundle> loaded;
    bool answered = false;
    // The callback writes to local variables by reference, which only works because it runs before
    // this function returns; the check on answered below catches a load that does not. An empty
    // slot name loads the default slot.
    local_.Load(
        [&](bool success, std::optional<SaveDataBundle> bundle) {
          answered = true;
          EXPECT_EQ(success, bundle.has_value());
          loaded = std::move(bundle);
        },
        slot);
    EXPECT_TRUE(answered);
    return loaded;
  }
};

TEST_F(LocalSave, AFirstStartMakesANewDefaultProfile) {
  const std::optional<SaveDataBundle> bundle = Load();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Filename, "Default");
  EXPECT_TRUE(bundle->IsNewSave());
  EXPECT_FALSE(Store().HasKey("path-Default"));  // nothing is written by a load
}

TEST_F(LocalSave, SavesGoToTheSlotOfTheBundleOrTheDefaultSlot) {
  SaveDataBundle bundle("Slot2");
  bundle.Kills = 4;
  EXPECT_TRUE(local_.Save(&bundle));
  EXPECT_EQ(Store().GetString("path-Slot2"), SaveDataBundle::ToJson(bundle));
  EXPECT_EQ(Load("Slot2")->Kills, 4);

  // The save key names the default slot. A bundle without a file name goes there, and so does a
  // load without a slot.
  Store().SetString(PreferenceKeys::SaveKey, "snapshot-7");
  EXPECT_EQ(LocalSaveSystem::DefaultSlot(), "snapshot-7");
  SaveDataBundle unnamed("");
  unnamed.Deaths = 2;
  EXPECT_TRUE(local_.Save(&unnamed));
  EXPECT_TRUE(Store().HasKey("path-snapshot-7"));
  EXPECT_EQ(Load()->Deaths, 2);

  EXPECT_FALSE(local_.Save(nullptr));
  EXPECT_EQ(Window(), "nosave");
}

TEST_F(LocalSave, TheOlderPreferenceProfileIsMergedUntilASaveKeepsIt) {
  Store().SetInt("Kills", 40);
  Store().SetInt("Score", 900);
  SaveDataBundle stored("Default");
  stored.Kills = 25;
  Store().SetString("path-Default", SaveDataBundle::ToJson(stored));

  // The stored profile has 25 kills and the older entries 40, and the 40 wins.
  std::optional<SaveDataBundle> bundle = Load();
  EXPECT_EQ(bundle->Kills, 40);
  EXPECT_EQ(bundle->Score, 900);
  // The score is lowered on purpose: were the older entries merged again after this save, it would
  // jump back to 900.
  bundle->Score = 100;  // spent in the shop
  EXPECT_TRUE(local_.Save(&*bundle));
  EXPECT_EQ(Store().GetInt(PreferenceKeys::LegacyProfileMerged), 1);

  Reopen();
  // A new system starts with nothing remembered by the first, so only the marker in the store can
  // keep the merge from happening twice.
  LocalSaveSystem restarted;
  std::optional<SaveDataBundle> again;
  restarted.Load([&](bool, std::optional<SaveDataBundle> b) { again = std::move(b); });
  EXPECT_EQ(again->Score, 100);
  EXPECT_EQ(again->Kills, 40);
  EXPECT_EQ(Store().GetInt("Score"), 900);  // the older entries are never changed
}

TEST_F(LocalSave, AnUnreadableProfileAsksAndIsKeptBeforeAnyOverwrite) {
  Store().SetString("path-Default", "{broken");
  LogCapture log;
  bool failed = false;
  local_.Load([&](bool success, std::optional<SaveDataBundle> bundle) { failed = !success && !bundle; });
  EXPECT_EQ(Window(), "nosave");
  UtilityUI::Answer(true);  // retry: still unreadable, asked again
  EXPECT_EQ(Window(), "nosave");
  // Declining the retry is what ends the load and calls back, with failure and no bundle.
  UtilityUI::Answer(false);
  EXPECT_TRUE(failed);

  const SaveDataBundle fresh("Default");
  EXPECT_TRUE(local_.Save(&fresh));
  EXPECT_EQ(Store().GetString("path-Default"), SaveDataBundle::ToJson(fresh));
  ASSERT_TRUE(log.Contains(LogLevel::Warning, "Unreadable profile kept as path-Default.unreadable-"));
  // The end of the backup's key is not known beforehand, so the key is cut out of the log message.
  // This needs the key to be the last thing in the message.
  const std::string message = log.Entries().back().message;
  const std::string backup = message.substr(message.find("path-Default.unreadable-"));
  EXPECT_EQ(Store().GetString(backup), "{broken");
}

TEST_F(LocalSave, ARefusedWriteOffersTheRetryAndWritesNothingOver) {
  Store().SetString("path-Default", "{broken");
  SaveDataBundle bundle("Default");
  bundle.Score = 5;
  Refusing().refuse = true;
  EXPECT_FALSE(local_.Save(&bundle));
  EXPECT_EQ(Window(), "savefail");
  // The unreadable text could not be copied aside while writes are refused, so it must still be in
  // its place.
  EXPECT_EQ(Store().GetString("path-Default"), "{broken");
  UtilityUI::Answer(true);  // still refused: asked again
  EXPECT_EQ(Window(), "savefail");
  Refusing().refuse = false;
  UtilityUI::Answer(true);
  // Once a retry succeeds, no further question is left waiting.
  EXPECT_TRUE(UtilityUI::Pending().empty());
  EXPECT_EQ(Store().GetString("path-Default"), SaveDataBundle::ToJson(bundle));
}

}  // namespace
}  // namespace brimhold
