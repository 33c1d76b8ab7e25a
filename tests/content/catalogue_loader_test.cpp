/*
 * Runs the loader on catalogues written to temporary folders and compares the errors it reports.
 * The tests start from the same small, valid catalogue: WriteSmallCatalogue writes its five files
 * and may alter one of them through an edit function. BrokenFiles holds one edit and its expected
 * message per case, and one test walks that table. The remaining tests cover the unaltered
 * catalogue, several errors in one file, and files that cannot be parsed or read.
 */
#include "rules/catalogue_loader.h"

#include <functional>

#include <gtest/gtest.h>

#include "content/catalogue_files.h"

namespace brimhold {
namespace {

using nlohmann::json;
using test_files::CatalogueFolder;

// One way to spoil the small catalogue. The edit should break a single rule, because the test that
// uses it accepts exactly one error.
struct BrokenFile {
  const char* name;
  const char* file;
  std::function<void(json&)> edit;
  std::string expected;  // the one error, after "<folder>/<file>: "
};

// Writes all five files, since the loader needs the whole set even when a test is about one of
// them. An empty edit leaves every document as it is; otherwise the edit runs on the document
// whose file name equals editedFile.
void WriteSmallCatalogue(const CatalogueFolder& folder, const char* editedFile,
                         const std::function<void(json&)>& edit) {
  const std::pair<const char*, json> files[] = {{WeaponsFile, test_files::SmallWeapons()},
                                                {AttachmentsFile, test_files::SmallAttachments()},
                                                {AmmunitionFile, test_files::SmallAmmunition()},
                                                {InventoryFile, test_files::SmallInventory()},
                                                {GunGameLaddersFile, test_files::SmallLadders()}};
  // Bound by value: the array is const, and the edit needs a document it may change.
  for (auto [name, document] : files) {
    // The conversion to std::string makes this compare the text of the names, not their addresses.
    if (edit && std::string(name) == editedFile) edit(document);
    folder.Write(name, document);
  }
}

// The index is the position in the file, not the id: Weapon(f, 0) is the gun with id 1 and
// Weapon(f, 3) the shotgun with id 4. Both helpers return references into the document, so an
// assignment through them changes the file to be written.
json& Weapon(json& file, int index) { return file["weapons"][index]; }
json& Attachment(json& file, int index) { return file["attachments"][index]; }

// The expected paths show how the loader names a place. An entry whose id can be used appears as
// weapons[id=1]; one whose id is missing or repeated, or that is no object, appears by position,
// as in weapons[0]. List elements always go by position. To add a rule, add a case here with an
// edit that leaves everything else valid.
const std::vector<BrokenFile>& BrokenFiles() {
  static const std::vector<BrokenFile> cases = {
      {"value out of range", WeaponsFile, [](json& f) { Weapon(f, 0)["fireRate"] = 0; },
       "weapons[id=1].fireRate: must be > 0"},
      {"missing", WeaponsFile, [](json& f) { Weapon(f, 0).erase("damage"); }, "weapons[id=1].damage: missing"},
      {"unknown field", WeaponsFile, [](json& f) { Weapon(f, 0)["firerate"] = 0.1; },
       "weapons[id=1].firerate: unknown field"},
      {"missing id", WeaponsFile, [](json& f) { Weapon(f, 0).erase("id"); }, "weapons[0].id: missing"},
      {"duplicate id", WeaponsFile, [](json& f) { Weapon(f, 1)["id"] = 1; },
       "weapons[1].id: duplicate id 1 (also weapons[0])"},
      {"wrong type of value", WeaponsFile, [](json& f) { Weapon(f, 0)["fireRate"] = "fast"; },
       "weapons[id=1].fireRate: expected a number"},
      {"fraction for a count", WeaponsFile, [](json& f) { Weapon(f, 0)["magazine"]["bulletsPerClip"] = 30.5; },
       "weapons[id=1].magazine.bulletsPerClip: expected an integer"},
      {"unknown enumeration name", WeaponsFile, [](json& f) { Weapon(f, 0)["type"] = "Rifle"; },
       "weapons[id=1].type: must be one of Gun, Knife, Launcher, Pistol"},
      {"type does not fit kind", WeaponsFile, [](json& f) { Weapon(f, 1)["type"] = "Gun"; },
       "weapons[id=2].type: does not fit kind Knife"},
      {"shotgun held as a pistol", WeaponsFile, [](json& f) { Weapon(f, 3)["type"] = "Pistol"; },
       "weapons[id=4].type: does not fit kind Shotgun"},
      {"a shotgun is a kind, not a type", WeaponsFile, [](json& f) { Weapon(f, 3)["type"] = "Shotgun"; },
       "weapons[id=4].type: must be one of Gun, Knife, Launcher, Pistol"},
      {"a pistol is a type, not a kind", WeaponsFile, [](json& f) { Weapon(f, 0)["kind"] = "Pistol"; },
       "weapons[id=1].kind: must be one of Gun, Shotgun, Knife, Launcher"},
      {"section out of range", WeaponsFile, [](json& f) { Weapon(f, 0)["magazine"]["bulletsPerClip"] = 0; },
       "weapons[id=1].magazine.bulletsPerClip: must be >= 1"},
      {"single reload with magazines", WeaponsFile, [](json& f) { Weapon(f, 3)["magazine"].erase("usesClips"); },
       "weapons[id=4].magazine.singleReload: cannot be combined with usesClips"},
      {"max spread below base", WeaponsFile, [](json& f) { Weapon(f, 0)["spread"]["hipMaxSpread"] = 0.05; },
       "weapons[id=1].spread.hipMaxSpread: must be >= hipBaseSpread"},
      {"aimed field of view", WeaponsFile, [](json& f) { Weapon(f, 0)["aim"]["fovAimed"] = 120; },
       "weapons[id=1].aim.fovAimed: must be <= 90"},
      {"section the kind lacks", WeaponsFile,
       [](json& f) {
         // Weapon 2 is the knife. The inner pair becomes a member, so the section is a proper
         // object and only its presence is wrong.
         Weapon(f, 1)["gun"] = {{"fireMode", "Semi"}};
       },
       "weapons[id=2].gun: not used by kind Knife"},
      {"section the kind needs", WeaponsFile, [](json& f) { Weapon(f, 2).erase("launcher"); },
       "weapons[id=3].launcher: missing"},
      {"section is not an object", WeaponsFile, [](json& f) { Weapon(f, 3)["shotgun"] = 8; },
       "weapons[id=4].shotgun: expected an object"},
      {"entry is not an object", WeaponsFile, [](json& f) { f["weapons"].push_back(7); },
       "weapons[4]: expected an object"},
      {"slot type twice", WeaponsFile,
       [](json& f) {
         // Slot 0 is already a Sight, so the new slot lands at index 1 and the later of the two is
         // reported. Its option is a valid sight, which keeps the repeated type the only error.
         Weapon(f, 0)["attachmentSlots"].push_back({{"type", "Sight"}, {"options", {1}}});
       },
       "weapons[id=1].attachmentSlots[1].type: slot type appears twice"},
      {"option names no attachment", WeaponsFile,
       [](json& f) { Weapon(f, 0)["attachmentSlots"][0]["options"][1] = 99; },
       "weapons[id=1].attachmentSlots[0].options[1]: names no attachment (id 99)"},
      {"option of another slot type", WeaponsFile,
       [](json& f) { Weapon(f, 0)["attachmentSlots"][0]["options"][1] = 3; },
       "weapons[id=1].attachmentSlots[0].options[1]: attachment 3 is a Muzzle, not a Sight"},
      {"default not among the options", WeaponsFile,
       [](json& f) {
         // Both lines are needed: attachment 2 must leave the options before it can be a default
         // from outside them. It is also a sold sight, yet the expected result holds only the
         // membership error. The next case keeps 2 among the options and so reaches the ownership
         // rule.
         Weapon(f, 0)["attachmentSlots"][0]["options"] = {1};
         Weapon(f, 0)["attachmentSlots"][0]["default"] = 2;
       },
       "weapons[id=1].attachmentSlots[0].default: attachment 2 is not among the options"},
      {"default that must be bought", WeaponsFile, [](json& f) { Weapon(f, 0)["attachmentSlots"][0]["default"] = 2; },
       "weapons[id=1].attachmentSlots[0].default: attachment 2 must be owned from the start "
       "(a default attachment or not sold)"},
      {"built-in attachment unknown", WeaponsFile, [](json& f) { Weapon(f, 0)["builtInAttachments"] = {42}; },
       "weapons[id=1].builtInAttachments[0]: names no attachment (id 42)"},
      {"perk value out of range", AttachmentsFile, [](json& f) { Attachment(f, 1)["perks"][0]["value"] = 0; },
       "attachments[id=2].perks[0].value: must be >= 0.01"},
      {"perk of no type", AttachmentsFile, [](json& f) { Attachment(f, 1)["perks"][0]["type"] = "None"; },
       "attachments[id=2].perks[0].type: must not be None"},
      {"perk type twice", AttachmentsFile,
       [](json& f) {
         // Attachment 3 already has a Recoil perk at index 0. The value 0.8 is within range, so
         // only the repeated type is at fault.
         Attachment(f, 2)["perks"].push_back({{"type", "Recoil"}, {"value", 0.8}});
       },
       "attachments[id=3].perks[1].type: appears twice in one attachment"},
      {"sight sensitivity on a muzzle", AttachmentsFile,
       [](json& f) {
         // A well-formed pair on the muzzle, so that the error can only come from the attachment's
         // type.
         Attachment(f, 2)["aimSensitivityMultiplier"] = {0.5, 0.5};
       },
       "attachments[id=3].aimSensitivityMultiplier: only a Sight has one"},
      {"not a pair", AttachmentsFile,
       [](json& f) {
         // Attachment 2 is a sight and may have this field; here the length of the array is wrong.
         Attachment(f, 1)["aimSensitivityMultiplier"] = {0.9, 0.9, 0.9};
       },
       "attachments[id=2].aimSensitivityMultiplier: expected two numbers"},
      {"empty text", AttachmentsFile, [](json& f) { Attachment(f, 0)["fullName"] = ""; },
       "attachments[id=1].fullName: must not be empty"},
      {"ammunition out of range", AmmunitionFile, [](json& f) { f["ammunition"][0]["damageMultiplier"] = -1; },
       "ammunition[id=0].damageMultiplier: must be > 0"},
      {"ammunition above its range", AmmunitionFile, [](json& f) { f["ammunition"][0]["maxPenetration"] = 1e30; },
       "ammunition[id=0].maxPenetration: must be <= 10"},
      {"number too large for the game", AmmunitionFile, [](json& f) { f["ammunition"][0]["damageMultiplier"] = 1e300; },
       "ammunition[id=0].damageMultiplier: out of range (too large for a number)"},
      {"whole number above its range", WeaponsFile,
       [](json& f) { Weapon(f, 0)["magazine"]["bulletsPerClip"] = 2147483647; },
       "weapons[id=1].magazine.bulletsPerClip: must be <= 1000"},
      {"whole number beyond an integer", WeaponsFile, [](json& f) { Weapon(f, 0)["cost"] = 10000000000; },
       "weapons[id=1].cost: out of range (from -2147483648 to 2147483647)"},
      {"price above its range", AttachmentsFile, [](json& f) { Attachment(f, 0)["cost"] = 2000000000; },
       "attachments[id=1].cost: must be <= 100000000"},
      {"no ammunition", AmmunitionFile, [](json& f) { f["ammunition"] = json::array(); },
       "ammunition: must not be empty"},
      {"list names no weapon", InventoryFile,
       [](json& f) {
         // Weapon 1 exists, so the error must point at the second element.
         f["assaultWeapons"] = {1, 99};
       },
       "assaultWeapons[1]: names no weapon (id 99)"},
      {"list id twice", InventoryFile,
       [](json& f) {
         // The first occurrence stands and the second is reported.
         f["supportWeapons"] = {1, 1};
       },
       "supportWeapons[1]: id 1 appears twice"},
      {"knife list without a knife", InventoryFile, [](json& f) { f["knives"] = {1}; },
       "knives[0]: weapon 1 is not a knife"},
      {"knife in another list", InventoryFile, [](json& f) { f["secondaryWeapons"] = {2}; },
       "secondaryWeapons[0]: weapon 2 is a knife"},
      {"missing list", InventoryFile, [](json& f) { f.erase("specialWeapons"); }, "specialWeapons: missing"},
      {"empty list", InventoryFile, [](json& f) { f["reconWeapons"] = json::array(); },
       "reconWeapons: must not be empty"},
      {"default attachment unknown", InventoryFile, [](json& f) { f["defaultAttachments"] = {42}; },
       "defaultAttachments[0]: names no attachment (id 42)"},
      {"list element not an id", InventoryFile,
       [](json& f) {
         // Weapon 2 is a knife and passes; the text after it is refused by its own index.
         f["knives"] = {2, "x"};
       },
       "knives[1]: expected an integer"},
      {"not a list", InventoryFile, [](json& f) { f["knives"] = 5; }, "knives: expected an array"},
      {"ladder of no weapons", GunGameLaddersFile, [](json& f) { f["ladders"][1]["weapons"] = json::array(); },
       "ladders[id=1].weapons: must name at least one weapon"},
      {"no ladders", GunGameLaddersFile, [](json& f) { f["ladders"] = json::array(); },
       "ladders: must hold at least one ladder"},
      {"ladder names an unknown weapon", GunGameLaddersFile, [](json& f) { f["ladders"][0]["weapons"][1] = 9; },
       "ladders[id=0].weapons[1]: names no weapon (id 9)"},
      {"duplicate ladder id", GunGameLaddersFile, [](json& f) { f["ladders"][1]["id"] = 0; },
       "ladders[1].id: duplicate id 0 (also ladders[0])"},
  };
  return cases;
}

// The ground for all other tests here: if the unaltered catalogue had an error, every case built
// on it would report that one as well.
TEST(CatalogueLoader, SmallCatalogueLoads) {
  CatalogueFolder folder;
  WriteSmallCatalogue(folder, "", {});
  CatalogueLoadResult result = LoadCatalogue(folder.Path());
  EXPECT_TRUE(result.errors.empty()) << ::testing::PrintToString(result.errors);
  ASSERT_TRUE(result.catalogue);
  ASSERT_EQ(result.catalogue->weapons.size(), 4u);
  // The entry's type and kind name one weapon type.
  std::vector<WeaponType> types;
  for (const WeaponData& weapon : result.catalogue->weapons) types.push_back(weapon.Weapon().Type);
  // The fourth entry cannot state Shotgun as its type, because the file accepts only Gun, Knife,
  // Launcher and Pistol there. The loader has to take WeaponType::Shotgun from the entry's kind.
  EXPECT_EQ(types,
            (std::vector<WeaponType>{WeaponType::Gun, WeaponType::Knife, WeaponType::Launcher, WeaponType::Shotgun}));
  EXPECT_EQ(result.catalogue->attachments.size(), 3u);
  // An ASSERT, because front() on an empty vector is undefined; the ladder count below guards its
  // indexing in the same way.
  ASSERT_EQ(result.catalogue->ammunition.size(), 2u);
  EXPECT_EQ(result.catalogue->ammunition.front().ID, 0);  // file order is kept
  // Lists keep the order of the file as well: 4 stays before 1.
  EXPECT_EQ(result.catalogue->lists.EngineerWeapons, (std::vector<int>{4, 1}));
  ASSERT_EQ(result.catalogue->ladders.size(), 2u);
  EXPECT_TRUE(result.catalogue->ladders[0].shuffle);
  EXPECT_FALSE(result.catalogue->ladders[1].shuffle);
  EXPECT_EQ(result.catalogue->ladders[1].weapons, (std::vector<int>{4, 1}));
}

TEST(CatalogueLoader, EachKindOfErrorNamesFileEntryAndField) {
  for (const BrokenFile& broken : BrokenFiles()) {
    SCOPED_TRACE(broken.name);
    // A new folder for each case, so that no edit carries over into the next.
    CatalogueFolder folder;
    WriteSmallCatalogue(folder, broken.file, broken.edit);
    CatalogueLoadResult result = LoadCatalogue(folder.Path());
    // A single error is enough to withhold the whole catalogue.
    EXPECT_FALSE(result.catalogue);
    // Comparing the whole vector checks the wording and also that one mistake causes no follow-up
    // errors. For the erased damage the only element is the folder and file, then
    // "weapons[id=1].damage: missing".
    EXPECT_EQ(result.errors, std::vector<std::string>{folder.Prefix(broken.file) + broken.expected});
  }
}

// Two unrelated mistakes in different entries: the loader must go on after the first, and report
// them in the order of the entries.
TEST(CatalogueLoader, ReportsEveryProblemOfAFile) {
  CatalogueFolder folder;
  WriteSmallCatalogue(folder, WeaponsFile, [](json& f) {
    Weapon(f, 0)["damage"] = -5;
    Weapon(f, 2)["launcher"]["timer"] = 0;
  });
  const std::string prefix = folder.Prefix(WeaponsFile);
  EXPECT_EQ(LoadCatalogue(folder.Path()).errors,
            (std::vector<std::string>{prefix + "weapons[id=1].damage: must be > 0",
                                      prefix + "weapons[id=3].launcher.timer: must be >= 1"}));
}

// These faults concern the document as a whole, so the message names the file and no entry.
TEST(CatalogueLoader, BrokenFilesAreReportedWhole) {
  struct RawFile {
    const char* text;
    std::string expected;
  };
  // The first text is cut short, the second is valid JSON with an array at the top, and the third
  // repeats a member, which an ordinary parse would accept by keeping just one of the two values.
  const RawFile raws[] = {
      {R"({"ammunition": [1, 2)", "invalid JSON: "},
      {R"([1, 2])", "must hold a JSON object"},
      {R"({"ammunition": [{"id": 0, "id": 1}]})", "member \"id\" appears twice in one object"},
  };
  for (const RawFile& raw : raws) {
    SCOPED_TRACE(raw.text);
    CatalogueFolder folder;
    WriteSmallCatalogue(folder, "", {});
    // Replaces the valid file written above. The explicit std::string selects the overload for raw
    // text; a plain const char* would convert equally well to json and make the call ambiguous.
    folder.Write(AmmunitionFile, std::string(raw.text));
    CatalogueLoadResult result = LoadCatalogue(folder.Path());
    EXPECT_FALSE(result.catalogue);
    ASSERT_EQ(result.errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix. The text after "invalid JSON: " comes from the parser and is left open.
    EXPECT_EQ(result.errors[0].rfind(folder.Prefix(AmmunitionFile) + raw.expected, 0), 0u) << result.errors[0];
  }
}

// The other four files stay valid, so the unreadable one must be the only error.
TEST(CatalogueLoader, MissingFileCannotBeRead) {
  CatalogueFolder folder;
  WriteSmallCatalogue(folder, "", {});
  std::filesystem::remove(folder.Path() / InventoryFile);
  EXPECT_EQ(LoadCatalogue(folder.Path()).errors,
            std::vector<std::string>{folder.Prefix(InventoryFile) + "cannot be read"});
}

// The inventory and the ladders still name weapon ids, but with the weapons unreadable the loader
// must not report each of those as unknown: one error is expected.
TEST(CatalogueLoader, AFolderInPlaceOfAFileCannotBeRead) {
  CatalogueFolder folder;
  WriteSmallCatalogue(folder, "", {});
  std::filesystem::remove(folder.Path() / WeaponsFile);
  // On Linux a folder can be opened for reading and fails only when it is read, so checking the
  // opening alone would not catch this.
  std::filesystem::create_directory(folder.Path() / WeaponsFile);
  EXPECT_EQ(LoadCatalogue(folder.Path()).errors,
            std::vector<std::string>{folder.Prefix(WeaponsFile) + "cannot be read"});
}

}  // namespace
}  // namespace brimhold
