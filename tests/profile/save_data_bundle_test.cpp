/*
 * Checks a player's saved profile from loading to ranking: its JSON and byte forms, the clean-up
 * done on load, purchases, friends, merging and the choice of the best save. The Bundle tests run
 * inside a ProfileContext, whose catalogue prices weapon 1 at 500 and weapon 2 at 750 and makes
 * attachment 40 and ammunition 60 defaults, so the expected scores and ownership follow from those
 * numbers. Texts that can't be loaded yield an empty optional and a log line, which the tests read
 * through LogCapture.
 */
#include "profile/save_data_bundle.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "profile_fixture.h"

namespace brimhold {
namespace {

using Names = std::vector<std::string>;
using Ids = std::vector<int>;

class Bundle : public ::testing::Test {
protected:
  // Installs the catalogue before each test body and removes it afterwards, so changing its prices
  // or defaults changes the results expected below.
  testing::ProfileContext profile_;

  // Sets just the two fields that decide the order and leaves the rest as in a new save.
  static SaveDataBundle Make(int kills, int headshots) {
    SaveDataBundle bundle("Default");
    bundle.Kills = kills;
    bundle.Headshots = headshots;
    return bundle;
  }
};

// The username is absent in the object but is written as an empty text, and absent lists are
// written as []. Having a file name doesn't stop a save from counting as new.
TEST_F(Bundle, ANewSaveIsEmptyAndWritesTheStoredForm) {
  const SaveDataBundle bundle("Default");
  EXPECT_TRUE(bundle.IsNewSave());
  EXPECT_EQ(bundle.Friends, Names{});
  EXPECT_FALSE(bundle.Username);
  EXPECT_EQ(SaveDataBundle::ToJson(bundle),
            R"({"Filename":"Default","Username":"","Kills":0,"Headshots":0,"Deaths":0,"Score":0,)"
            R"("CapturedFlags":0,"Friends":[],"Server":"","WeaponUnlocks":[],"AttachUnlocks":[],"AmmoUnlocks":[]})");
}

struct SanitiseCase {
  const char* json;
  Names friends;
  int score;
};

TEST_F(Bundle, SanitisingDropsRepeatedAndEmptyFriendsAndRefundsWeaponsOnce) {
  // Owned weapons are turned back into score at the catalogue price. 10 + 500 + 750 gives 1260,
  // with the unpriced 99 adding nothing; a weapon listed twice pays twice, 10 + 500 + 500 = 1010;
  // and 2147483000 + 750 would pass the largest int by 103, so the score stops there.
  const std::vector<SanitiseCase> cases{
      {R"({"Friends":["a","","b","a",null]})", {"a", "b"}, 0},
      {R"({})", {}, 0},
      {R"({"Friends":[]})", {}, 0},
      {R"({"Score":10,"WeaponUnlocks":[1,2,99]})", {}, 1260},
      {R"({"Score":10,"WeaponUnlocks":[1,1]})", {}, 1010},
      {R"({"Score":2147483000,"WeaponUnlocks":[2]})", {}, std::numeric_limits<int>::max()},
  };
  for (const SanitiseCase& c : cases) {
    SCOPED_TRACE(c.json);
    const std::optional<SaveDataBundle> bundle = SaveDataBundle::FromJson(c.json);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Friends, c.friends);
    EXPECT_EQ(bundle->Score, c.score);
    // The refunded list may come back absent or empty; both count as no weapons.
    EXPECT_EQ(bundle->WeaponUnlocks.value_or(Ids{}), Ids{});
    // Saving and loading again must leave the score alone, because the weapons that were paid out
    // are no longer in the list.
    const std::optional<SaveDataBundle> again = SaveDataBundle::FromJson(SaveDataBundle::ToJson(*bundle));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Score, c.score);  // refunded once only
  }
  // Absent and empty look the same once written, so the difference can only be checked on the
  // loaded object.
  const std::optional<SaveDataBundle> empty = SaveDataBundle::FromJson("{}");
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->Username);  // an absent text stays absent
  EXPECT_FALSE(empty->AttachUnlocks);
}

TEST_F(Bundle, JsonKeepsEveryFieldInItsOrder) {
  // The constructor takes headshots before deaths, and the server before the numbers. The
  // different values 1 to 5 make any swapped field show up in the text, and the 0 among the
  // attachments must survive.
  const SaveDataBundle bundle("Slot", "Quill", "eu", 1, 2, 3, 4, 5, Names{"ada", "bo"}, std::nullopt, Ids{7, 0, 8},
                              Ids{9});
  const std::string text = SaveDataBundle::ToJson(bundle);
  EXPECT_EQ(text, R"({"Filename":"Slot","Username":"Quill","Kills":1,"Headshots":2,"Deaths":3,"Score":4,)"
                  R"("CapturedFlags":5,"Friends":["ada","bo"],"Server":"eu","WeaponUnlocks":[],)"
                  R"("AttachUnlocks":[7,0,8],"AmmoUnlocks":[9]})");
  const std::optional<SaveDataBundle> back = SaveDataBundle::FromJson(text);
  ASSERT_TRUE(back);
  // The texts are compared because the absent weapon list was written as [], which would hide
  // whether it returns absent or empty.
  EXPECT_EQ(SaveDataBundle::ToJson(*back), text);
  EXPECT_EQ(back->Username, "Quill");
  EXPECT_EQ(back->AmmoUnlocks, Ids{9});
  // Keys are matched by name: their order is free, unknown ones are skipped and missing ones are
  // accepted.
  const std::optional<SaveDataBundle> reordered =
      SaveDataBundle::FromJson(R"({"Score":4,"unknown":[1],"Kills":1,"Filename":"Slot"})");
  ASSERT_TRUE(reordered);
  EXPECT_EQ(reordered->Kills, 1);
  EXPECT_EQ(reordered->Filename, "Slot");
}

TEST_F(Bundle, TextsThatAreNoProfileAreRefusedAndLogged) {
  // One value of the wrong type refuses the whole text. 4294967296 is 2 to the power 32, which
  // would become 0 if cut down to 32 bits. A number among the friends is refused, although a null
  // there is merely dropped.
  for (const char* text : {"", "not json", "[]", R"({"Kills":"many"})", R"({"Kills":4294967296})", R"({"Friends":[1]})",
                           R"({"AttachUnlocks":["x"]})", R"({"Username":3})"}) {
    SCOPED_TRACE(text);
    // A new capture for each text, so a line logged for an earlier one can't satisfy this check.
    LogCapture log;
    EXPECT_FALSE(SaveDataBundle::FromJson(text));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Json class is corrupt. "));
  }
}

TEST_F(Bundle, PropertiesMapToTheirFieldsAndRefuseUndeclaredValues) {
  SaveDataBundle bundle("Default");
  const std::vector<std::pair<CoreStatistic, int SaveDataBundle::*>> stats{
      {CoreStatistic::Kills, &SaveDataBundle::Kills},
      {CoreStatistic::Deaths, &SaveDataBundle::Deaths},
      {CoreStatistic::Score, &SaveDataBundle::Score},
      {CoreStatistic::Headshots, &SaveDataBundle::Headshots},
      {CoreStatistic::FlagsCaptured, &SaveDataBundle::CapturedFlags}};
  // The statistics receive 11 to 15 in turn, so no two fields share a value.
  int value = 10;
  for (const auto& [stat, field] : stats) {
    bundle.SetIntProperty(stat, ++value);
    EXPECT_EQ(bundle.*field, value);
    EXPECT_EQ(bundle.GetIntProperty(stat), value);
  }
  bundle.SetStringProperty(SaveStrings::Server, "asia");
  bundle.SetStringProperty(SaveStrings::Username, "Fen");
  EXPECT_EQ(bundle.Server, "asia");
  EXPECT_EQ(bundle.GetStringProperty(SaveStrings::Username), "Fen");
  EXPECT_EQ(bundle.GetStringProperty(SaveStrings::Filename), "Default");
  // The casts produce values outside the declared ones, and both getter and setter must throw
  // rather than pick some field.
  EXPECT_THROW(bundle.GetIntProperty(static_cast<CoreStatistic>(5)), std::out_of_range);
  EXPECT_THROW(bundle.SetStringProperty(static_cast<SaveStrings>(-1), "x"), std::out_of_range);
}

TEST_F(Bundle, PurchasesSpendCashOnceAndDefaultsAreOwned) {
  SaveDataBundle bundle("Default");
  bundle.Score = 300;
  // The price equals the whole score, so exactly enough cash must do.
  const ShopItem scope{41, 300};
  EXPECT_TRUE(bundle.CanPurchaseAttachment(scope));
  ASSERT_TRUE(bundle.PurchaseAttachment(scope));
  EXPECT_EQ(bundle.Score, 0);
  ASSERT_TRUE(bundle.AttachUnlocks && !bundle.AttachUnlocks->empty());
  EXPECT_EQ(bundle.AttachUnlocks->back(), 41);
  EXPECT_TRUE(bundle.BoughtAttachment(41));
  // With cash to spare, the refusal can only come from already owning the item.
  bundle.Score = 1000;
  EXPECT_FALSE(bundle.PurchaseAttachment(scope));
  EXPECT_EQ(bundle.Score, 1000);

  EXPECT_TRUE(bundle.BoughtAttachment(40));  // a default, never in the list
  EXPECT_FALSE(bundle.CanPurchaseAttachment({40, 0}));
  EXPECT_TRUE(bundle.BoughtAmmo(60));
  // The score is still 1000: a price of 1001 is one too many, while 1000 is accepted.
  EXPECT_FALSE(bundle.CanPurchaseAmmo({61, 1001}));
  EXPECT_TRUE(bundle.PurchaseAmmo({61, 1000}));
  EXPECT_EQ(bundle.AmmoUnlocks, Ids{61});
  // The catalogue counts its priced weapons as defaults, so weapon 1 is owned without a purchase
  // and can't be bought even for nothing.
  EXPECT_TRUE(bundle.BoughtWeapon(1));
  EXPECT_FALSE(bundle.PurchaseWeapon({1, 0}));
}

TEST_F(Bundle, FriendsAreExactUniqueAndOrdered) {
  // Empty and repeated names are ignored, case matters, and removing an unknown name does nothing.
  // A single friend is enough to end the new-save state.
  SaveDataBundle bundle("Default");
  bundle.AddFriend("ada");
  bundle.AddFriend("");
  bundle.AddFriend("bo");
  bundle.AddFriend("ada");
  EXPECT_EQ(bundle.Friends, (Names{"ada", "bo"}));
  EXPECT_TRUE(bundle.IsFriends("bo"));
  EXPECT_FALSE(bundle.IsFriends("Bo"));
  bundle.RemoveFriend("ada");
  bundle.RemoveFriend("nobody");
  EXPECT_EQ(bundle.Friends, Names{"bo"});
  EXPECT_FALSE(bundle.IsNewSave());
}

TEST_F(Bundle, MergeKeepsTheLargerStatisticsUnitesListsAndFillsEmptyTexts) {
  // Each statistic takes its own maximum, so 20 kills from one save can stand beside 50 deaths
  // from the other. Lists keep this save's order and append what is missing: 3, 0 with 0, 5 gives
  // 3, 0, 5.
  SaveDataBundle mine("Default", "", std::nullopt, 20, 0, 5, 0, 0, Names{"a", "b"}, std::nullopt, Ids{3, 0},
                      std::nullopt);
  const SaveDataBundle other("Other", "Quill", "eu", 10, 4, 50, 7, 1, Names{"b", "c"}, std::nullopt, Ids{0, 5}, Ids{2});
  mine.Merge(&other);
  EXPECT_EQ(mine.Kills, 20);
  EXPECT_EQ(mine.Deaths, 50);
  EXPECT_EQ(mine.Headshots, 4);
  EXPECT_EQ(mine.Score, 7);
  EXPECT_EQ(mine.CapturedFlags, 1);
  EXPECT_EQ(mine.Filename, "Default");
  EXPECT_EQ(mine.Username, "Quill");
  EXPECT_EQ(mine.Server, "eu");
  EXPECT_EQ(mine.Friends, (Names{"a", "b", "c"}));
  EXPECT_EQ(mine.AttachUnlocks, (Ids{3, 0, 5}));
  EXPECT_EQ(mine.AmmoUnlocks, Ids{2});

  // A username that is already set wins over the other save's.
  SaveDataBundle named("Default", "Fen", std::nullopt, 0, 0, 0, 0, 0, {}, {}, {}, {});
  named.Merge(&other);
  EXPECT_EQ(named.Username, "Fen");
  const SaveDataBundle before = named;
  named.Merge(nullptr);
  EXPECT_EQ(named, before);
}

TEST_F(Bundle, OrderingRanksKillsThenHeadshots) {
  // More kills win even without headshots, which only break ties. Any save ranks above null.
  const SaveDataBundle a = Make(5, 1), b = Make(5, 2), c = Make(5, 2), d = Make(6, 0);
  EXPECT_EQ(a.CompareTo(&b), -1);
  EXPECT_EQ(b.CompareTo(&a), 1);
  EXPECT_EQ(b.CompareTo(&c), 0);
  EXPECT_EQ(d.CompareTo(&b), 1);
  EXPECT_EQ(a.CompareTo(nullptr), 1);

  struct Case {
    std::vector<const SaveDataBundle*> bundles;
    const SaveDataBundle* best;
  };
  // Null entries are skipped, and a list without a save gives null. Pointers are compared, which
  // tells the equal saves b and c apart.
  const std::vector<Case> cases{{{}, nullptr},      {{nullptr, nullptr}, nullptr}, {{nullptr, &a, nullptr}, &a},
                                {{&a, &b, &c}, &b},  // the earliest of a tie
                                {{&c, &b}, &c},     {{&b, nullptr, &d, &a}, &d}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SaveDataBundle::GetBestSave(cases[i].bundles), cases[i].best);
  }
}

TEST_F(Bundle, TheDebugSummaryListsTheMainFields) {
  // The 9 headshots don't appear in the summary, and no line break follows the last friend.
  const SaveDataBundle bundle("Default", "Quill", "eu", 1, 9, 3, 4, 5, Names{"ada", "bo"}, {}, {}, {});
  EXPECT_EQ(bundle.ToString(),
            "SaveDataBundle:\nFileName: Default\nUsername: Quill\nServer: eu\nKills: 1\nDeaths: 3\nScore: 4\n"
            "Captured Flags: 5\n\nFriends:\nada\nbo");
}

TEST_F(Bundle, BytesAreTheJsonTextOrNothingWithTheirWarnings) {
  const SaveDataBundle bundle("Default", "Quill", "eu", 1, 2, 3, 4, 5, Names{"ada"}, {}, Ids{1}, {});
  const std::vector<std::uint8_t> bytes = SaveDataBundle::ToByteArray(bundle);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), SaveDataBundle::ToJson(bundle));
  const std::optional<SaveDataBundle> back = SaveDataBundle::FromByteArray(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(SaveDataBundle::ToJson(*back), SaveDataBundle::ToJson(bundle));

  // One capture serves both failures, as they differ in level and text: empty input is a warning,
  // unreadable bytes are an error.
  LogCapture log;
  EXPECT_FALSE(SaveDataBundle::FromByteArray({}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Deserialization of zero sized array!"));
  const std::string junk = "\x01junk";
  EXPECT_FALSE(
      SaveDataBundle::FromByteArray(std::span(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size())));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to deserialize bytes!"));
}

// A plain int addition past either end would be undefined behaviour; here the sum stays at the
// limit.
TEST(SaturatingAdd, StopsAtTheEnds) {
  EXPECT_EQ(SaturatingAdd(2, 3), 5);
  EXPECT_EQ(SaturatingAdd(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
  EXPECT_EQ(SaturatingAdd(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace brimhold
