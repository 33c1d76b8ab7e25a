/*
 * Exercises the static PlayerSaveHandler interface over a real preference file. A test seeds the
 * "path-Default" entry, the loose older entries or a fake cloud store, calls Handler::Start to
 * load, answers the windows that open, and then compares the live profile with the stored text.
 * Seeding has to come before Start, because that is when the sources are read. Restart and Reopen
 * build a fresh client context over the same file, so what a test reads after them was really
 * written.
 */
#include "profile/player_save_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "profile/preference_keys.h"
#include "profile_store_fixture.h"

namespace brimhold {
namespace {

using Handler = PlayerSaveHandler;
using Names = std::vector<std::string>;

// A cloud store whose load answers at once or when the test says.
class FakeCloud final : public ICloudSaveStore {
public:
  std::optional<SaveDataBundle> stored;
  // When set, Load parks its callback until Answer runs, which lets a test finish the local load
  // first.
  bool deferLoad = false;
  SaveLoadCallback pendingLoad;
  int saves = 0;

  bool AlwaysUse() override { return false; }
  void Init() override {}
  bool Save(const SaveDataBundle& bundle) override {
    stored = bundle;
    ++saves;
    return true;
  }
  void Load(SaveLoadCallback result) override {
    if (deferLoad)
      pendingLoad = std::move(result);
    else
      result(stored.has_value(), stored);
  }
  // Must follow a deferred Load. The exchange empties pendingLoad before the callback runs, so one
  // answer is given per load. The result is what stored holds now, not what it held when Load was
  // called.
  void Answer() { std::exchange(pendingLoad, {})(stored.has_value(), stored); }
  void UpdateLeaderboardScore(long long, std::string_view) override {}
  void ProgressAchievement(std::string_view, int, int) override {}
  bool OpenSelectSave(std::string_view, SaveLoadCallback) override { return false; }
  void OpenAchievements() override {}
  void OpenLeaderboard() override {}
};

class SaveHandler : public testing::ProfileStoreTest {
protected:
  std::string Stored() { return Store().GetString("path-Default"); }

  // Writes the profile straight to the store, past the handler, so it has to run before Start to
  // be loaded.
  void StoreProfile(int kills, int score, Names friends = {}) {
    SaveDataBundle bundle("Default");
    bundle.Kills = kills;
    bundle.Score = score;
    bundle.Friends = std::move(friends);
    Store().SetString("path-Default", SaveDataBundle::ToJson(bundle));
  }

  // Restarts the game over the same file and loads the profile.
  void Restart() {
    Reopen();
    Handler::Start();
  }

  // The handler takes ownership, and the reference is good only while that store stays installed,
  // so take a new one after Reopen. Online is set to 1 because without that entry Start asks for
  // the storage first and loads nothing.
  FakeCloud& UseCloud() {
    auto cloud = std::make_unique<FakeCloud>();
    FakeCloud& ref = *cloud;
    Handler::InstallCloudStore(std::move(cloud));
    Store().SetInt(PreferenceKeys::Online, 1);
    return ref;
  }
};

TEST_F(SaveHandler, AKillIsInTheStoredProfileOnceSaved) {
  // The match credits a kill through ProgressCommonProperty; the match scene saves when it goes.
  Handler::Start();
  // With neither a stored profile nor a cloud store, Start gives a new profile without opening a
  // choice.
  ASSERT_TRUE(Handler::HasSave());
  Handler::ProgressCommonProperty(CoreStatistic::Kills, 1);
  Handler::ProgressCommonProperty(CoreStatistic::Headshots, 1);
  Handler::ProgressCommonProperty(CoreStatistic::Deaths, 1);
  EXPECT_TRUE(Handler::Save());
  Restart();
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Kills), 1);
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Headshots), 1);
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Deaths), 1);
}

// Progress made before the load is queued and added later, and an early username is kept too, but
// an early integer set is lost.
TEST_F(SaveHandler, ChangesBeforeTheLoadAreAppliedWhenItArrives) {
  StoreProfile(5, 0);
  LogCapture log;
  Handler::ProgressCommonProperty(CoreStatistic::Kills, 1);
  Handler::ProgressCommonProperty(CoreStatistic::Kills, 2);
  Handler::SetSaveStringProperty(SaveStrings::Username, "Fen");
  Handler::SetSaveIntProperty(CoreStatistic::Score, 50);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Null save!"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Trying to set save property, but no save loaded."));
  // The early username can be read back at once, while the queued kills still read as 0.
  EXPECT_EQ(Handler::GetSaveStringProperty(SaveStrings::Username), "Fen");
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Kills), 0);

  std::vector<Handler::SaveSource> announced;
  const Registration listener = Handler::OnSaveDataLoaded().Add(
      [&](const SaveDataBundle&, Handler::SaveSource source) { announced.push_back(source); });
  Handler::Start();
  // The stored 5 plus the queued 1 and 2.
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Kills), 8);
  EXPECT_EQ(Handler::GetUsername(), "Fen");
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Score), 0);  // a set without a profile is dropped
  EXPECT_EQ(announced, std::vector<Handler::SaveSource>{Handler::SaveSource::Local});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded local save"));
}

TEST_F(SaveHandler, APurchaseIsStoredAtOnce) {
  StoreProfile(0, 500);
  Handler::Start();
  // Id 9 is not in the test catalogue, so it stays refused although it costs nothing and the score
  // is 500.
  EXPECT_FALSE(Handler::CanPurchaseWeapon({9, 0}));
  EXPECT_TRUE(Handler::PurchaseAttachment({41, 300}));
  // No Save call comes before this read: the purchase itself wrote 500 - 300 = 200.
  const std::optional<SaveDataBundle> stored = SaveDataBundle::FromJson(Stored());
  EXPECT_EQ(stored->Score, 200);
  EXPECT_EQ(stored->AttachUnlocks, std::vector<int>{41});
  EXPECT_TRUE(Handler::BoughtItem(PurchaseType::Attachment, 41));
  // The remaining 200 does not cover 300, and the refusal must leave the stored score alone.
  EXPECT_FALSE(Handler::PurchaseAmmo({61, 300}));
  EXPECT_EQ(SaveDataBundle::FromJson(Stored())->Score, 200);
}

TEST_F(SaveHandler, ARefusedWriteKeepsTheProfileAndRetries) {
  StoreProfile(0, 500);
  Handler::Start();
  const std::string before = Stored();
  // Only writes are refused. Reads still reach the file, so Stored() shows what it really holds.
  Refusing().refuse = true;
  LogCapture log;
  EXPECT_TRUE(Handler::PurchaseAmmo({61, 100}));  // bought in memory
  EXPECT_FALSE(Handler::Save());                  // and never reported as saved
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Handler::PlayerSave()->Score, 400);
  ASSERT_EQ(Window(), "savefail");
  // Writes must work again before the window is answered, since the answer starts the retry.
  Refusing().refuse = false;
  // This kill comes after the failed save. Finding it in the file shows that the retry did not
  // replay the text that was refused earlier.
  Handler::ProgressCommonProperty(CoreStatistic::Kills, 1);
  while (!UtilityUI::Pending().empty()) UtilityUI::Answer(true);  // the retry saves the live profile
  EXPECT_EQ(Stored(), SaveDataBundle::ToJson(*Handler::PlayerSave()));
  EXPECT_EQ(SaveDataBundle::FromJson(Stored())->Kills, 1);
}

TEST_F(SaveHandler, ARestartReadsExactlyWhatWasWritten) {
  Handler::Start();
  Handler::AddFriend("ada");
  Handler::AddFriend("bo");
  Handler::RemoveFriend("ada");
  Handler::SetSaveStringProperty(SaveStrings::Server, "asia");
  Handler::ProgressCommonProperty(CoreStatistic::FlagsCaptured, 2);
  ASSERT_TRUE(Handler::Save());
  const std::string written = Stored();
  Restart();
  // Comparing the JSON text covers every written field at once, including those this test never
  // sets.
  EXPECT_EQ(SaveDataBundle::ToJson(*Handler::PlayerSave()), written);
  EXPECT_EQ(Handler::GetFriends(), Names{"bo"});
  EXPECT_TRUE(Handler::IsFriends("bo"));
}

// The loose "Score" and "Kills" entries are the older form. The first Start takes them over, the
// purchase leaves 900 - 300 = 600, and merging them again could lift the score back to 900.
TEST_F(SaveHandler, TheOlderProfileIsMergedOnceAndSpentCashStaysSpent) {
  Store().SetInt("Score", 900);
  Store().SetInt("Kills", 40);
  Handler::Start();
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Score), 900);
  EXPECT_TRUE(Handler::PurchaseAttachment({41, 300}));
  Restart();
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Score), 600);
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Kills), 40);
  // A further restart checks that the merge stays done on later starts, not just on the next one.
  Restart();
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Score), 600);
}

TEST_F(SaveHandler, ACorruptProfileIsBackedUpAndNeverLost) {
  // The text breaks off after the key, so it cannot be parsed.
  Store().SetString("path-Default", "{\"Kills\":");
  FakeCloud& cloud = UseCloud();
  cloud.stored = SaveDataBundle("Default");
  cloud.stored->Kills = 12;
  LogCapture log;
  Handler::Start();
  ASSERT_EQ(Window(), "nosave");
  UtilityUI::Answer(false);  // give up on the local copy
  // Declining the first window is not enough: a second one asks again before the cloud profile is
  // used alone.
  ASSERT_EQ(Window(), "warn-nolocal?");
  UtilityUI::Answer(false);
  EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Kills), 12);
  EXPECT_EQ(Stored(), "{\"Kills\":");  // loading wrote nothing over it
  // The first save over an unreadable entry copies the old text to a key of its own before
  // replacing it.
  EXPECT_TRUE(Handler::Save());
  ASSERT_TRUE(log.Contains(LogLevel::Warning, "Unreadable profile kept as path-Default.unreadable-"));
  // The end of the backup key varies, so it is cut out of the log message. This relies on the
  // warning being the last entry and on the key ending the message.
  const std::string message = log.Entries().back().message;
  EXPECT_EQ(Store().GetString(message.substr(message.find("path-Default.unreadable-"))), "{\"Kills\":");
  EXPECT_EQ(SaveDataBundle::FromJson(Stored())->Kills, 12);
}

// Without a cloud store there is nothing to fall back on. The handler then stays without a
// profile, and Save fails instead of writing an empty one over the damaged text.
TEST_F(SaveHandler, ALocalPlayerWithACorruptProfileGetsNoProfileAndNoOverwrite) {
  Store().SetString("path-Default", "[1,");
  Handler::Start();
  UtilityUI::Answer(false);
  EXPECT_EQ(Window(), "nolclsave");
  EXPECT_FALSE(Handler::HasSave());
  LogCapture log;
  EXPECT_FALSE(Handler::TryPlay());
  EXPECT_FALSE(Handler::Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Null player save, but trying to save."));
  EXPECT_EQ(Stored(), "[1,");
}

TEST_F(SaveHandler, CombinedLoadsReconcileTheSameInEitherOrder) {
  for (const bool cloudFirst : {false, true}) {
    SCOPED_TRACE(cloudFirst);
    // The file outlives Reopen and holds the merged profile of the first pass, so StoreProfile has
    // to reset it before the second.
    Reopen();
    StoreProfile(30, 0, {"a", "b"});
    FakeCloud& cloud = UseCloud();
    cloud.stored = SaveDataBundle("Default");
    cloud.stored->Kills = 12;
    cloud.stored->Friends = Names{"c", "a"};
    cloud.deferLoad = !cloudFirst;  // the local store answers at once
    std::vector<Handler::SaveSource> announced;
    const Registration listener = Handler::OnSaveDataLoaded().Add(
        [&](const SaveDataBundle&, Handler::SaveSource source) { announced.push_back(source); });
    Handler::Start();
    if (!cloudFirst) cloud.Answer();
    EXPECT_EQ(Handler::GetSaveIntProperty(CoreStatistic::Kills), 30);
    // The cloud's names come first, then the local ones it lacks: c, a and then b, whichever side
    // answered first.
    EXPECT_EQ(Handler::GetFriends(), (Names{"c", "a", "b"}));
    // Listeners hear of one load, not two, even when the local profile arrived earlier.
    EXPECT_EQ(announced, std::vector<Handler::SaveSource>{Handler::SaveSource::Cloud});
    EXPECT_TRUE(UtilityUI::Pending().empty());
    EXPECT_TRUE(Handler::Save());
    // Saving sends the merged profile to the cloud too, raising its 12 kills to 30.
    EXPECT_EQ(cloud.stored->Kills, 30);
  }
}

TEST_F(SaveHandler, ANewUserChoosesTheStorageBeforeAnythingLoads) {
  // UseCloud is avoided here because it sets Online, and the missing entry is what marks the user
  // as new.
  auto cloud = std::make_unique<FakeCloud>();
  Handler::InstallCloudStore(std::move(cloud));
  LogCapture log;
  Handler::Start();
  EXPECT_FALSE(Handler::HasSave());
  EXPECT_EQ(Window(), "save-choice");
  EXPECT_FALSE(Handler::Save());
  // A save during the open choice fails quietly, as having no profile is expected at that point.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Null player save, but trying to save."));
  UtilityUI::Answer(false);  // on this device only
  // The default of -1 tells a stored 0 from a missing entry.
  EXPECT_EQ(Store().GetInt(PreferenceKeys::Online, -1), 0);
  EXPECT_TRUE(Handler::HasSave());
}

TEST_F(SaveHandler, OwnershipWithoutAProfileFollowsTheDefaults) {
  // Without a profile any weapon id counts as owned, even one the catalogue lacks, while
  // attachments and ammunition count only when they are defaults.
  EXPECT_TRUE(Handler::BoughtItem(PurchaseType::Weapon, 12345));
  EXPECT_TRUE(Handler::BoughtItem(PurchaseType::Attachment, 40));
  EXPECT_FALSE(Handler::BoughtItem(PurchaseType::Attachment, 41));
  EXPECT_TRUE(Handler::BoughtItem(PurchaseType::Ammo, 60));
  // A price of 0 does not help: there is no profile to add the item to.
  EXPECT_FALSE(Handler::PurchaseAttachment({41, 0}));
  EXPECT_FALSE(Handler::CanPurchaseAmmo({61, 0}));
  EXPECT_EQ(Handler::GetFriends(), Names{});
  EXPECT_FALSE(Handler::TryPlay());
  EXPECT_EQ(Window(), "err_wait_to_load");
  LogCapture log;
  // A kind the handler does not cover is logged and counts as not owned.
  EXPECT_FALSE(Handler::BoughtItem(static_cast<PurchaseType>(7), 1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not implemented"));
}

}  // namespace
}  // namespace brimhold
