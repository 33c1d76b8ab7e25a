/*
 * Checks that progress stored in older forms can still be read: single preference entries, a
 * friends list packed into one string, and binary snapshots. All of them end up in a
 * SaveDataBundle, whose fields are optional so that "never stored" differs from "stored as zero or
 * empty". The preference path cleans the values up as it reads them, while the snapshot path hands
 * them over as they were stored.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/pref_store.h"
#include "profile/legacy_snapshot.h"
#include "profile/legacy_string_array.h"
#include "profile/save_data_bundle.h"
#include "profile_fixture.h"

namespace brimhold {
namespace {

using Names = std::vector<std::string>;
using Ids = std::vector<int>;

// A file that cannot be opened gives an empty vector and no error here, so a wrong path shows up
// as a snapshot that fails to be read. Binary mode keeps the bytes from being translated.
std::vector<std::uint8_t> Snapshot(const std::string& name) {
  std::ifstream file(std::string(BRIMHOLD_SOURCE_DIR) + "/tests/platform/services/snapshots/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

struct EncodingCase {
  const char* name;
  const char* text;
  Names names;
};

// The part before the bar holds the lengths, and the names follow it run together, so "adabo"
// splits into "ada" and "bo". Lengths count characters, and a bar after the separating one belongs
// to a name. Damaged input gives an empty list, never a part of one. The accented text is written
// as two literals because the b after \xA9 would otherwise be read as another hexadecimal digit.
TEST(LegacyStringArray, DecodesTheOlderFriendsEncoding) {
  const std::vector<EncodingCase> cases{
      {"good", "AwMC|adabo", {"ada", "bo"}},
      {"characters, not bytes",
       "AwEC|\xC3\xA9"
       "bo",
       {"\xC3\xA9", "bo"}},
      {"no names", "AwAA|", {"", ""}},
      {"a bar inside a name", "AwMC|a|bbo", {"a|b", "bo"}},
      {"bar first", "|adabo", {}},
      {"bar before position 4", "AwM|ada", {}},
      {"no bar", "AwMC", {}},
      {"wrong marker", "BAMC|adabo", {}},
      {"lengths past the end", "AwMF|adabo", {}},
      {"not Base64", "A@MC|adabo", {}},
      {"empty", "", {}},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeLegacyStringArray(c.text), c.names);
  }
}

class LegacyProfile : public ::testing::Test {
protected:
  testing::ProfileContext profile_;
  // Members are built in the order they are declared, so this context exists before the next line
  // asks for the current store.
  PrefStore& store_ = PrefStore::Current();
};

TEST_F(LegacyProfile, ThePreferenceProfileIsReadSanitised) {
  const SaveDataBundle none = SaveDataBundle::GetPrefsSave();
  EXPECT_TRUE(none.IsNewSave());
  EXPECT_FALSE(none.Username);
  EXPECT_FALSE(none.Filename);

  store_.SetString("usernameKey", "Quill");
  store_.SetInt("Kills", 40);
  store_.SetInt("Headshots", 3);
  store_.SetInt("Deaths", -7);
  store_.SetInt("Score", 900);
  store_.SetInt("FlagsCaptured", 2);
  // The packed text holds "ada" twice, and the repeated friend is dropped on reading.
  store_.SetString("friends-list", "AwMDAw==|adaadabob");
  const SaveDataBundle legacy = SaveDataBundle::GetPrefsSave();
  EXPECT_EQ(legacy.Username, "Quill");
  EXPECT_EQ(legacy.Kills, 40);
  EXPECT_EQ(legacy.Headshots, 3);
  EXPECT_EQ(legacy.Deaths, 0);  // a negative statistic reads as 0
  EXPECT_EQ(legacy.Score, 900);
  EXPECT_EQ(legacy.CapturedFlags, 2);
  EXPECT_EQ(legacy.Friends, (Names{"ada", "bob"}));
  EXPECT_FALSE(legacy.Server);
  EXPECT_FALSE(legacy.AttachUnlocks);
}

TEST_F(LegacyProfile, SnapshotsAreReadAsStored) {
  std::string error;
  const std::optional<SaveDataBundle> lists = ReadLegacySnapshot(Snapshot("generic_lists.bin"), &error);
  ASSERT_TRUE(lists) << error;
  EXPECT_EQ(lists->Filename, "Default");
  EXPECT_EQ(lists->Username, "Quill");
  EXPECT_EQ(lists->Server, "eu");
  EXPECT_EQ(lists->Kills, 25);
  EXPECT_EQ(lists->Headshots, 7);
  EXPECT_EQ(lists->Deaths, 40);
  EXPECT_EQ(lists->Score, 1500);
  EXPECT_EQ(lists->CapturedFlags, 2);
  EXPECT_EQ(lists->Friends, (Names{"ada", "bo"}));
  EXPECT_EQ(lists->WeaponUnlocks, (Ids{101, 102}));  // as stored: refunded when next sanitised
  EXPECT_EQ(lists->AttachUnlocks, Ids{7});
  // An empty list was stored, so the field is present; in the next snapshot the weapon list is
  // missing altogether and the field stays unset.
  EXPECT_EQ(lists->AmmoUnlocks, Ids{});

  const std::optional<SaveDataBundle> arrays = SaveDataBundle::FromByteArray(Snapshot("property_arrays.bin"));
  ASSERT_TRUE(arrays);
  EXPECT_EQ(arrays->Filename, "Slot2");
  EXPECT_EQ(arrays->Deaths, 0);
  EXPECT_EQ(arrays->Score, 90);
  EXPECT_FALSE(arrays->Server);
  EXPECT_FALSE(arrays->WeaponUnlocks);
  EXPECT_EQ(arrays->Friends, (Names{"x", "Fen"}));
  EXPECT_EQ(arrays->AttachUnlocks, (Ids{4, 9}));
  EXPECT_EQ(arrays->AmmoUnlocks, Ids{2});
}

TEST_F(LegacyProfile, SnapshotsOfAnotherShapeAreRefused) {
  std::vector<std::uint8_t> other = Snapshot("generic_lists.bin");
  // The class name "SaveDataBundle" (after its length byte at offset 98) becomes "SaveDataBundlX".
  ASSERT_GT(other.size(), 112u);
  // The 14 letters of the name fill offsets 99 to 112, so this changes the last one. The length
  // stays the same and the rest of the data still lines up, which leaves the name as the only
  // reason to refuse.
  other[112] = 'X';
  std::string error;
  EXPECT_FALSE(ReadLegacySnapshot(other, &error));
  EXPECT_NE(error.find("the root is a SaveDataBundlX"), std::string::npos) << error;
}

}  // namespace
}  // namespace brimhold
