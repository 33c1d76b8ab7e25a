/*
 * Checks how player text is prepared for display: markup made literal, control characters removed,
 * listed words starred and long text cut. The fixture installs an in-memory preference store and a
 * filter with a single known word, so the results depend on nothing outside the test.
 */
#include "util/text_sanitiser.h"

#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "platform/services/profanity_filter.h"
#include "util/settings.h"

namespace brimhold {
namespace {

class TextSanitiser : public ::testing::Test {
protected:
  void SetUp() override {
    PrefStore::InstallCurrent(PrefStore::InMemory());
    ProfanityFilter::InstallCurrent(std::make_unique<ProfanityFilter>(std::vector<std::string>{"darn"}));
  }
  void TearDown() override {
    // The installed filter and store would otherwise stay current for tests that run later.
    ProfanityFilter::InstallCurrent(nullptr);
    PrefStore::InstallCurrent(PrefStore::InMemory());
  }
};

TEST_F(TextSanitiser, MarkupShowsLiterallyControlsGoAndWordsAreStarred) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The opening bracket and the ampersand are escaped; a closing bracket alone starts no tag and
  // stays. Accented letters must survive the removal of control characters.
  const Case cases[] = {
      {"<color=red>boss</color>", "&lt;color=red>boss&lt;/color>"},
      {"a & b", "a &amp; b"},
      {"line\nbreak\ttab\x7f", "linebreaktab"},
      {"darn <size=90>", "**** &lt;size=90>"},
      {"Héllo wörld", "Héllo wörld"},
  };
  for (const Case& c : cases) EXPECT_EQ(SanitizeText(c.text), c.shown) << c.text;
}

TEST_F(TextSanitiser, TheFilterFollowsTheSettingAndLongTextsAreCut) {
  PrefStore::Current().SetInt(utility::Settings::ChatFilter, 0);
  EXPECT_EQ(CleanText("darn"), "darn");
  PrefStore::Current().SetInt(utility::Settings::ChatFilter, 1);
  EXPECT_EQ(CleanText("darn"), "****");

  // The letter takes two bytes in UTF-8, so the comparison shows that the limit counts characters;
  // a limit in bytes would keep only half as many.
  std::string longText;
  for (int i = 0; i < 300; ++i) longText += "é";
  std::string cut;
  for (std::size_t i = 0; i < MaxSanitizedLength; ++i) cut += "é";
  EXPECT_EQ(SanitizeText(longText), cut);
}

}  // namespace
}  // namespace brimhold
