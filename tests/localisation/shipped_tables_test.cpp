/*
 * Scans the C++ sources under src and apps for translation lookups with a literal key, adds a
 * hand-kept set of keys that arrive through variables, and requires the English table to hold them
 * all. The five other tables are then held against English: a key unknown to English or an empty
 * text fails. The comparison runs one way, so a key that a language lacks is not reported here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "localisation/language_names.h"
#include "localisation/translation_table.h"
#include "match/game_mode.h"
#include "match/team.h"
#include "platform/encoding/enum_names.h"

namespace brimhold {
namespace {

const std::filesystem::path Source = BRIMHOLD_SOURCE_DIR;
// Must stay below Source: constants in one file are initialised in the order they are written.
const std::filesystem::path Tables = Source / "data" / "translations";

// A table that fails to load is a non-fatal failure and comes back empty, so the caller's own
// checks still run.
TranslationTable Load(const std::string& language) {
  JsonReader reader("data/translations/" + language + ".json");
  std::optional<TranslationTable> table = LoadAuthoredTable(Tables / (language + ".json"), reader);
  EXPECT_TRUE(reader.Ok()) << (reader.Errors().empty() ? "" : reader.Errors().front());
  return table.value_or(TranslationTable{});
}

// Every key written as a literal at a lookup in the game's sources.
std::set<std::string> LiteralKeys() {
  // Group 1 is the key, and an escaped quote inside it does not end it. Translate("Yes") yields
  // Yes; Translate(caption) yields nothing, so its keys belong in KeysThroughVariables. The last
  // quote is written \" because a bare one after the bracket would close the raw string.
  const std::regex lookup(R"((?:GetTranslation|Translate)\(\s*"((?:[^"\\]|\\.)*)\")");
  std::set<std::string> keys;
  for (const char* folder : {"src", "apps"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Source / folder)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string code = text.str();
      // The iterator points into code and lookup, so both must outlive the loop.
      for (std::sregex_iterator it(code.begin(), code.end(), lookup), end; it != end; ++it) keys.insert((*it)[1]);
    }
  }
  return keys;
}

// Keys the code looks up through a variable: notice captions and buttons, setting captions,
// header captions, friend buttons, and the display keys of teams and modes.
std::set<std::string> KeysThroughVariables() {
  std::set<std::string> keys = {"prompt",
                                "Yes",
                                "No",
                                "Ok",
                                "Controls size",
                                "Touch sensitivity",
                                "Controller sensitivity",
                                "Gyro sensitivity",
                                "Invert X",
                                "Invert Y",
                                "added",
                                "add-friend",
                                "room_id",
                                "Game Mode",
                                "Team",
                                "remove-prompt"};
  // The index itself is cast to the enumerator, so the values asked for run from 0 to size - 1.
  for (std::size_t i = 0; i < EnumNames<Team>::names.size(); ++i) keys.emplace(GetDescription(static_cast<Team>(i)));
  for (std::size_t i = 0; i < EnumNames<GameMode>::names.size(); ++i)
    keys.emplace(GetDescription(static_cast<GameMode>(i)));
  return keys;
}

TEST(ShippedTables, EnglishHoldsEveryKeyTheCodeUses) {
  const std::set<std::string> literal = LiteralKeys();
  ASSERT_GT(literal.size(), 20u);  // the scan finds the lookups
  const TranslationTable english = Load("English");
  for (const std::set<std::string>& keys : {literal, KeysThroughVariables()})
    for (const std::string& key : keys) EXPECT_TRUE(english.contains(key)) << key;
}

TEST(ShippedTables, EachLoadsCleanlyAndTranslatesOnlyKeysEnglishHas) {
  const TranslationTable english = Load("English");
  for (const char* language : {"German", "French", "Spanish", "Russian", "ChineseSimplified"}) {
    EXPECT_TRUE(IsLanguageName(language));
    const TranslationTable table = Load(language);
    // An empty table would pass the loop below without checking anything.
    EXPECT_GT(table.size(), 20u) << language;
    for (const auto& [key, text] : table) {
      EXPECT_TRUE(english.contains(key)) << language << ": " << key;
      EXPECT_FALSE(text.empty()) << language << ": " << key;
    }
  }
}

}  // namespace
}  // namespace brimhold
