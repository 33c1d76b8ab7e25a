/*
 * Checks the filter that replaces listed words with stars, its loading from JSON and the character
 * rules beneath it. Text is split into runs of word characters, and a run is starred when it
 * equals a listed word after case folding.
 */
#include "platform/services/profanity_filter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/log/log.h"

namespace brimhold {
namespace {

TEST(ProfanityFilter, StarsWholeWordsInAnyCaseAndScript) {
  const ProfanityFilter filter({"darn", "heck", "scheiße", "сука", "ΒΛΑΚΑΣ"});
  struct Case {
    const char* text;
    const char* filtered;
  };
  // Stars count characters and not bytes, so "Сука" gives 4. Folding goes character by character:
  // "SCHEIßE" matches, "SCHEISSE" does not. The final small sigma of "βλακας" must match the
  // capital one in the list.
  const Case cases[] = {
      {"darn it", "**** it"},
      {"DARN!", "****!"},
      {"Darned darn-it", "Darned ****-it"},  // part of a longer word stays
      {"what the heck,heck", "what the ****,****"},
      {"SCHEISSE scheiße SCHEIßE", "SCHEISSE ******* *******"},
      {"ты Сука!", "ты ****!"},
      {"βλακας", "******"},
      {"clean text", "clean text"},
      {"", ""},
      {"darn\xff", "****\xff"},  // broken UTF-8 passes through as it was
  };
  for (const Case& c : cases) EXPECT_EQ(filter.Filter(c.text), c.filtered) << c.text;
}

TEST(ProfanityFilter, AnEmptyFilterChangesNothing) {
  EXPECT_EQ(ProfanityFilter().Filter("darn it"), "darn it");
  EXPECT_EQ(ProfanityFilter::Current().WordCount(), 0u);
}

TEST(ProfanityFilter, LoadsTheShippedListAndRefusesBrokenFiles) {
  const std::unique_ptr<ProfanityFilter> shipped = ProfanityFilter::Load(BRIMHOLD_SOURCE_DIR "/data/profanity.json");
  ASSERT_NE(shipped, nullptr);
  EXPECT_GT(shipped->WordCount(), 10u);
  EXPECT_EQ(shipped->Filter("Oh SHIT, shitake"), "Oh ****, shitake");

  LogCapture log;
  EXPECT_EQ(ProfanityFilter::Load("/nonexistent/profanity.json"), nullptr);
  const std::string path = ::testing::TempDir() + "/profanity_bad.json";
  // One entry that is not a string refuses the whole file, although "ok" is valid, and the error
  // names its index.
  std::ofstream(path) << R"({"words": [1, "ok"]})";
  EXPECT_EQ(ProfanityFilter::Load(path), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "profanity_bad.json: words[0]"));
  std::remove(path.c_str());
}

TEST(ProfanityFilter, WordCharactersAndCaseFolding) {
  EXPECT_TRUE(IsWordCharacter(U'a'));
  EXPECT_TRUE(IsWordCharacter(U'7'));
  EXPECT_TRUE(IsWordCharacter(U'ß'));
  EXPECT_TRUE(IsWordCharacter(U'日'));
  EXPECT_FALSE(IsWordCharacter(U' '));
  EXPECT_FALSE(IsWordCharacter(U'-'));
  EXPECT_FALSE(IsWordCharacter(U'\u2014'));  // em dash
  EXPECT_EQ(FoldCase(U'Ä'), U'ä');
  // Case pairs are not one fixed distance apart: Ä and ä differ by 32, Ł and ł by 1, while Ÿ maps
  // down to ÿ.
  EXPECT_EQ(FoldCase(U'Ł'), U'ł');
  EXPECT_EQ(FoldCase(U'Ž'), U'ž');
  EXPECT_EQ(FoldCase(U'Ÿ'), U'ÿ');
  EXPECT_EQ(FoldCase(U'Ё'), U'ё');
  // It is already lower case and does not become "ss", so folding keeps the number of characters.
  EXPECT_EQ(FoldCase(U'ß'), U'ß');
}

}  // namespace
}  // namespace brimhold
