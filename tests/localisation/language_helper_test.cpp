/*
 * Tests how a key becomes text in the player's language, and what happens when a stored name or a
 * table is bad. Each test writes small tables to a folder of its own, sets a device language and
 * usually calls Start, which loads from that folder. A lookup tries the current language, then
 * English, then the caller's fallback or the key itself. Tables received later are stored in the
 * preferences and come before the authored ones when they are usable.
 */
#include "localisation/language_helper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "localisation/translated_text.h"
#include "match/player_team.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/device_services.h"
#include "util/translation_hook.h"

namespace brimhold {
namespace {

// Only the language matters to these tests; the other answers are fixed fillers.
class FixedLanguageDevice final : public DeviceServices {
public:
  explicit FixedLanguageDevice(std::string language) : language_(std::move(language)) {}
  int SystemMemoryMB() override { return 1024; }
  std::string DeviceLanguage() override { return language_; }
  bool OpenURL(std::string_view) override { return false; }
  void SetTargetFrameRate(int) override {}
  int TargetFrameRate() const override { return 60; }

private:
  std::string language_;
};

// A client context of its own over authored tables in a folder of its own: English and
// German, the German one lacking "Kills".
class LanguageHelperTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side from sharing or deleting
    // each other's tables.
    folder_ =
        std::filesystem::temp_directory_path() / ("brimhold-l10n-" + std::to_string(getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    Write("English.json", R"({"Yes": "Yes", "Kills": "Kills", "remove-prompt": "Remove {0}?"})");
    Write("German.json", R"({"Yes": "Ja", "remove-prompt": "{0} entfernen?"})");
    // The context members are built before SetUp runs, so this device goes to the test's own
    // context.
    DeviceServices::InstallCurrent(std::make_unique<FixedLanguageDevice>("German"));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Start reads it.
  void Write(const std::string& name, std::string_view text) { std::ofstream(folder_ / name) << text; }

  std::filesystem::path folder_;
  ClientContext context_{"l10n"};
  // Declared after the context it refers to, so it ends before that context is destroyed.
  ContextScope scope_{context_};
};

TEST_F(LanguageHelperTest, KeyFallsBackToEnglishThenToItself) {
  EXPECT_EQ(LanguageHelper::GetTranslation("Yes"), "Yes");  // before start: the key
  LanguageHelper::Start(folder_);
  EXPECT_EQ(LanguageHelper::CurrentLanguage(), "German");
  EXPECT_EQ(LanguageHelper::GetTranslation("Yes"), "Ja");
  EXPECT_EQ(LanguageHelper::GetTranslation("Kills"), "Kills");
  EXPECT_EQ(LanguageHelper::GetTranslation("nokey"), "nokey");
  EXPECT_EQ(LanguageHelper::GetTranslation("nokey", "Fallback"), "Fallback");
  std::string text;
  // A miss gives false but still fills the text with the key, so a caller that ignores the result
  // has something to show.
  EXPECT_FALSE(LanguageHelper::TryGetTranslation("nokey", text));
  EXPECT_EQ(text, "nokey");
  EXPECT_EQ(utility::Translate("Yes"), "Ja");
  EXPECT_EQ(LanguageHelper::GetLanguageISOCode(), "de");
}

TEST_F(LanguageHelperTest, LanguageWithoutTableLoadsEnglishAndUnknownNamesAreRefused) {
  PrefStore::Current().SetString(LanguageHelper::LanguageKey, "French");
  LogCapture log;
  LanguageHelper::Start(folder_);
  EXPECT_EQ(LanguageHelper::GetTranslation("Yes"), "Yes");
  // The language stays French although English texts are used: only the table is replaced, not the
  // player's choice.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Couldn't find language French, using english."));

  // The name is checked against the known languages, so a path that would lead to an existing
  // table is refused too.
  LanguageHelper::AssignLanguage("../German");
  EXPECT_EQ(LanguageHelper::CurrentLanguage(), "French");
  PrefStore::Current().SetString(LanguageHelper::LanguageKey, "Klingon");
  EXPECT_EQ(LanguageHelper::CurrentLanguage(), "French");  // cached, and a bad stored name is not used
}

TEST_F(LanguageHelperTest, StoredNameThatIsNotALanguageReadsAsTheDevicesLanguage) {
  PrefStore::Current().SetString(LanguageHelper::LanguageKey, "../../etc/passwd");
  EXPECT_EQ(LanguageHelper::CurrentLanguage(), "German");
  // With no stored name and a device language that isn't known either, English is the last resort.
  DeviceServices::InstallCurrent(std::make_unique<FixedLanguageDevice>("Martian"));
  PrefStore::Current().DeleteKey(LanguageHelper::LanguageKey);
  EXPECT_EQ(LanguageHelper::CurrentLanguage(), "English");
}

TEST_F(LanguageHelperTest, ChangingLanguageReloadsOnceAndTextsFollow) {
  LanguageHelper::Start(folder_);
  int updates = 0;
  const Registration listening = LanguageHelper::OnLanguageUpdate([&] { ++updates; });
  TranslatedText yes("Yes");
  EXPECT_EQ(yes.Text(), "Ja");
  // German is already current, so nothing is reloaded and no listener is called.
  LanguageHelper::AssignLanguage("German");
  EXPECT_EQ(updates, 0);
  LanguageHelper::AssignLanguage("English");
  EXPECT_EQ(updates, 1);
  // The same object as before the switch: it looks its text up again instead of keeping the old
  // one.
  EXPECT_EQ(yes.Text(), "Yes");
  EXPECT_EQ(PrefStore::Current().GetString(LanguageHelper::LanguageKey), "English");
  EXPECT_EQ(LanguageHelper::GetLanguageISOCode(), "en");
}

TEST_F(LanguageHelperTest, SideNameFollowsTheLanguageAndTheSide) {
  // Replaces the fixture's table, and has to come before Start, which reads it.
  Write("German.json", R"({"Marines": "Marineinfanterie", "Russian Ground Forces": "Landstreitkräfte"})");
  LanguageHelper::Start(folder_);
  PlayerTeam side;
  side.team = Team::Marines;
  EXPECT_EQ(side.FullName(), "Marineinfanterie");
  side.team = Team::RGF;
  EXPECT_EQ(side.FullName(), "Landstreitkräfte");
  LanguageHelper::AssignLanguage("English");
  // The fixture's English table has no side names, so the key itself comes back, and the key is
  // the English name.
  EXPECT_EQ(side.FullName(), "Russian Ground Forces");
}

TEST_F(LanguageHelperTest, ReceivedTableIsCachedAndUsedWhileBadOnesChangeNothing) {
  LanguageHelper::Start(folder_);
  int updates = 0;
  const Registration listening = LanguageHelper::OnLanguageUpdate([&] { ++updates; });
  LogCapture log;
  // Three bad tables: an empty one, one cut off in the middle and one for an unknown language.
  // None may be stored or announced to listeners, and just one error is logged for all three.
  LanguageHelper::UpdateTranslation("German", "");
  LanguageHelper::UpdateTranslation("German", "{\"Yes\": ");
  LanguageHelper::UpdateTranslation("Klingon", "{\"Yes\": \"Qapla\"}");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Empty translation received"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(PrefStore::Current().HasKey("translation-German"));

  // Repeated keys are tolerated in a received table: the first value stays, with a warning. An
  // authored table with the same mistake is refused as a whole, as the last test shows.
  LanguageHelper::UpdateTranslation("German", R"({"Yes": "Jawohl", "Yes": "Nein", "Kills": 5})");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(LanguageHelper::GetTranslation("Yes"), "Jawohl");
  EXPECT_EQ(LanguageHelper::GetTranslation("Kills"), "Kills");  // not a text: English
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Duplicate key found! Yes"));
}

TEST_F(LanguageHelperTest, CachedTableThatIsEmptyOrCorruptGivesWayToTheAuthoredOne) {
  // No text at all, an object with no entries, an object cut off before its end, and a list where
  // an object is expected.
  for (const char* cached : {"", "{}", "{\"Yes\": \"Jaaa\"", "[\"Jaaa\"]"}) {
    // Each case gets its own context, so stored tables and loaded languages don't carry over from
    // the one before. It needs its own device too, because the fixture's belongs to the outer
    // context.
    ClientContext fresh("fresh");
    ContextScope scope(fresh);
    DeviceServices::InstallCurrent(std::make_unique<FixedLanguageDevice>("German"));
    PrefStore::Current().SetString("translation-German", cached);
    LanguageHelper::Start(folder_);
    EXPECT_EQ(LanguageHelper::GetTranslation("Yes"), "Ja") << cached;
  }
}

TEST_F(LanguageHelperTest, BrokenAuthoredTableIsReportedWithItsFileAndKey) {
  Write("German.json", R"({"Yes": "Ja", "Yes": "Jawohl"})");
  LogCapture log;
  LanguageHelper::Start(folder_);
  // One repeated key discards the whole German table, so the English text is used instead of
  // either German value.
  EXPECT_EQ(LanguageHelper::GetTranslation("Yes"), "Yes");
  EXPECT_TRUE(log.Contains(LogLevel::Error, (folder_ / "German.json").string() + ": Yes: appears twice in one object"));
}

}  // namespace
}  // namespace brimhold
