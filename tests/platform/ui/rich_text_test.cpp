/*
 * Checks how markup is split into runs of text with one style each, and how text written by
 * players is made to pass through that parser unchanged. ParseRichText gives the runs with their
 * styles, PlainText only the characters that would be seen, and PlayerText escapes a string before
 * it is put into markup.
 */
#include <gtest/gtest.h>

#include "platform/encoding/safe_text.h"
#include "platform/ui/rich_text.h"

namespace brimhold {
namespace {

TEST(RichText, TagsNestAndCloseTheLatestOfTheirKind) {
  // The four closing tags in a row have no text between them and make no runs of their own, which
  // leaves six runs for the six letters. The alpha 80 is hexadecimal, so 128 of 255.
  const auto runs = ParseRichText("a<b>b<i>c<color=#ff000080>d<size=20>e</size></color></i></b>f");
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_FALSE(runs[0].bold);
  EXPECT_TRUE(runs[1].bold && !runs[1].italic);
  EXPECT_TRUE(runs[2].bold && runs[2].italic);
  EXPECT_EQ(runs[3].color, (Color{1, 0, 0, 128.0f / 255}));
  EXPECT_EQ(runs[4].size, 20.0f);
  EXPECT_EQ(runs[4].color, runs[3].color);
  EXPECT_EQ(runs[5].text, "f");
  // Colour and size are optional: outside their tags they are absent, not set to some default.
  EXPECT_FALSE(runs[5].color || runs[5].size || runs[5].bold);
}

TEST(RichText, NamedColoursAndInnerColoursWin) {
  const auto runs = ParseRichText("<color=red>r<color=\"#00ff00\">g</color>r</color>");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[1].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(runs[2].color, runs[0].color);
}

TEST(RichText, MalformedTagsAreShownAsWritten) {
  const char* cases[] = {
      "<colour=red>x",
      "<color=#12345>x",
      "<color=#gg0000>x",
      "<color=nope>x",
      "<size=abc>x",
      "<size=-3>x",
      "<size=9999>x",
      "</b>x",
      "<b x",
      "a < b",
      "<>",
      "<b<i>>",
      "<size=12px>x",
      "</color>",
  };
  for (const char* markup : cases) {
    SCOPED_TRACE(markup);
    const std::string expected = std::string_view(markup) == "<b<i>>" ? "<b>" : markup;  // there the inner tag is real
    EXPECT_EQ(PlainText(markup), expected);
  }
}

TEST(RichText, AnUnclosedTagRunsToTheEnd) {
  const auto runs = ParseRichText("x<b>bold to the end");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[1].bold);
}

TEST(RichText, EntitiesStandForTheirCharacters) {
  // Entities are decoded once only: "&amp;lt;" ends as "&lt;" and not as "<". An unknown entity
  // and a lone ampersand stay as they are.
  EXPECT_EQ(PlainText("&lt;b&gt; &amp; &amp;lt; & &nbsp;"), "<b> & &lt; & &nbsp;");
}

TEST(SafeText, PlayerTextShowsExactlyWhatWasWritten) {
  const char* written[] = {"<b>Bold</b>", "<color=red>x</color>", "&lt;", "a & b", "<size=200>huge", "plain", "名前"};
  for (const char* text : written) {
    SCOPED_TRACE(text);
    const auto runs = ParseRichText(PlayerText(text));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, text);
    EXPECT_FALSE(runs[0].bold || runs[0].color || runs[0].size);
  }
}

TEST(SafeText, SplicedIntoMarkupItStaysText) {
  const std::string line = "<color=yellow>" + PlayerText("</color><b>x") + "</color>: hi";
  const auto runs = ParseRichText(line);
  ASSERT_EQ(runs.size(), 2u);
  // The closing tag inside the player's text does not end the yellow, so only ": hi" is left
  // without a colour.
  EXPECT_EQ(runs[0].text, "</color><b>x");
  EXPECT_TRUE(runs[0].color.has_value());
  EXPECT_FALSE(runs[1].color.has_value());
}

TEST(SafeText, ControlCharactersAndBrokenUtf8AreNeutralised) {
  EXPECT_EQ(PlayerText("a\nb\tc\x7f"), "a b c ");
  // Each bad byte becomes one replacement character, EF BF BD in UTF-8. The second, C3, begins a
  // two-byte character whose other byte never comes; in the next line it is complete and stays.
  EXPECT_EQ(PlayerText("ok\xff\xc3"), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(PlayerText("caf\xC3\xA9"), "caf\xC3\xA9");
}

}  // namespace
}  // namespace brimhold
