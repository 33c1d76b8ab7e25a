/*
 * Checks the two parsers of translation tables, which treat bad input differently. The authored
 * one refuses the table and reports through the JsonReader it is given; the cached one logs a
 * warning, drops the bad entry and keeps the rest, giving nothing only when the text as a whole is
 * unusable.
 */
#include "localisation/translation_table.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace brimhold {
namespace {

TEST(TranslationTable, AuthoredTableNamesTheFileAndKeyOfEachProblem) {
  JsonReader reader("data/translations/German.json");
  // One pass collects all three errors in document order instead of stopping at the first.
  EXPECT_FALSE(ParseAuthoredTable(R"({"Yes": "Ja", "Yes": "Jawohl", "No": 3, "Ok": {"a": "b"}})", reader));
  const std::vector<std::string> expected = {
      "data/translations/German.json: Yes: appears twice in one object",
      "data/translations/German.json: No: expected a string",
      "data/translations/German.json: Ok: expected a string",
  };
  EXPECT_EQ(reader.Errors(), expected);
}

TEST(TranslationTable, AuthoredTableThatIsNotAnObjectOrNotJsonIsRefused) {
  for (const char* text : {"[\"Yes\"]", "\"Yes\"", "{\"Yes\": ", "", "{\"a\": \"b\"} {}"}) {
    JsonReader reader("English.json");
    EXPECT_FALSE(ParseAuthoredTable(text, reader)) << text;
    EXPECT_FALSE(reader.Ok()) << text;
  }
}

TEST(TranslationTable, CachedTableKeepsTheFirstOfARepeatedKeyAndSkipsNonText) {
  LogCapture log;
  // "Yes" stays "Ja", and "n" is skipped together with its nested object, so two entries remain.
  const auto table =
      ParseCachedTable(R"({"Yes": "Ja", "n": [1, {"x": "y"}], "Yes": "Jawohl", "No": null, "x": "y"})", "German");
  ASSERT_TRUE(table);
  EXPECT_EQ(*table, (TranslationTable{{"Yes", "Ja"}, {"x", "y"}}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Duplicate key found! Yes"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No"));
}

TEST(TranslationTable, CachedTableThatIsEmptyOrCorruptGivesNothing) {
  LogCapture log;
  EXPECT_FALSE(ParseCachedTable("", "German"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Empty translation"));
  // An unclosed object, plain text, an array, and a byte that cannot occur in UTF-8.
  for (const char* text : {"{\"Yes\": \"Ja\"", "not json", "[]", "{\"Yes\": \"\xff\"}"})
    EXPECT_FALSE(ParseCachedTable(text, "German")) << text;
}

}  // namespace
}  // namespace brimhold
