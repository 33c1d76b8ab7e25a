/*
 * Lays out markup with fixed-width glyphs and compares lines, positions and sizes with values that
 * can be worked out by hand. Lay() parses the markup, runs the layout and joins the placed pieces
 * into one string per line. At size 20 a glyph is 10 pixels wide, so a box 95 wide holds nine.
 */
#include <gtest/gtest.h>

#include "platform/ui/text_layout.h"

namespace brimhold {
namespace {

// Glyphs 10 pixels wide at size 20.
struct Laid {
  TextLayout layout;
  std::vector<std::string> lines;
};

Laid Lay(const std::string& markup, UiRect box, TextSettings settings = {}) {
  FixedMetrics metrics;
  // Replaces whatever size the caller passed, so the widths in these tests stay predictable.
  settings.size = 20;
  Laid laid{LayOutText(ParseRichText(markup), settings, box, 1, metrics), {}};
  float y = -1;
  for (const PlacedText& piece : laid.layout.pieces) {
    // A change of y starts a new line. This holds only while the pieces of a line have one size,
    // because mixed sizes share a baseline and not a top.
    if (piece.position.y != y) laid.lines.emplace_back(), y = piece.position.y;
    laid.lines.back() += piece.text;
  }
  return laid;
}

TEST(TextLayout, WrapsAtSpacesAcrossStyledRuns) {
  const Laid laid = Lay("one <b>two thr</b>ee four", {0, 0, 95, 200});
  // "three" is half bold and half plain, yet moves to the next line whole. The trailing space
  // counts in the text but not in the width: "one two" gives 70.
  EXPECT_EQ(laid.lines, (std::vector<std::string>{"one two ", "three ", "four"}));
  EXPECT_EQ(laid.layout.lines, 3);
  EXPECT_FLOAT_EQ(laid.layout.size.x, 70);
}

TEST(TextLayout, BreaksInsideAWordOnlyWhenItAloneIsTooLong) {
  EXPECT_EQ(Lay("abcdefghij", {0, 0, 40, 200}).lines, (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

TEST(TextLayout, BreaksBetweenCjkCharactersAndAtNewlines) {
  EXPECT_EQ(Lay("日本語のテキスト", {0, 0, 30, 200}).lines, (std::vector<std::string>{"日本語", "のテキ", "スト"}));
  EXPECT_EQ(Lay("a\nb", {0, 0, 500, 200}).lines, (std::vector<std::string>{"a", "b"}));
}

TEST(TextLayout, OverflowKeepsOneLine) {
  TextSettings settings;
  settings.horizontal = HorizontalOverflow::Overflow;
  const Laid laid = Lay("a long line of text", {0, 0, 30, 200}, settings);
  EXPECT_EQ(laid.layout.lines, 1);
  // Nineteen characters of 10 pixels run past the 30-pixel box unbroken.
  EXPECT_FLOAT_EQ(laid.layout.pieces[0].width, 190);
}

TEST(TextLayout, TruncateDropsLinesThatDoNotFit) {
  TextSettings settings;
  settings.vertical = VerticalOverflow::Truncate;
  // One word fits in 25 pixels, so there would be four lines; at 20 pixels each, two fit in 45.
  const Laid laid = Lay("aa bb cc dd", {0, 0, 25, 45}, settings);
  EXPECT_EQ(laid.lines, (std::vector<std::string>{"aa ", "bb "}));
  EXPECT_TRUE(laid.layout.truncated);
}

TEST(TextLayout, AlignsInTheBox) {
  struct Case {
    TextAnchor anchor;
    // "ab" takes 20 by 20 pixels, so centring leaves (100 - 20) / 2 = 40 and the far edges leave
    // 80.
    Vec2 at;
  } cases[] = {{TextAnchor::UpperLeft, {0, 0}},
               {TextAnchor::MiddleCenter, {40, 40}},
               {TextAnchor::LowerRight, {80, 80}},
               {TextAnchor::UpperRight, {80, 0}}};
  for (const Case& c : cases) {
    TextSettings settings;
    settings.anchor = c.anchor;
    const Laid laid = Lay("ab", {0, 0, 100, 100}, settings);
    EXPECT_EQ(laid.layout.pieces.at(0).position, c.at);
  }
}

TEST(TextLayout, BiggerRunsShareTheBaseline) {
  const Laid laid = Lay("a<size=40>B</size>", {0, 0, 500, 200});
  ASSERT_EQ(laid.layout.pieces.size(), 2u);
  const PlacedText& small = laid.layout.pieces[0];
  const PlacedText& big = laid.layout.pieces[1];
  // The baseline lies 0.8 of the size below the top: 16 for the small piece and 32 for the big
  // one, so the small one starts 16 lower.
  EXPECT_FLOAT_EQ(small.position.y + small.style.size * 0.8f, big.position.y + big.style.size * 0.8f);
  EXPECT_FLOAT_EQ(big.position.x, 10);
}

TEST(TextLayout, EmptyTextHasNoLines) { EXPECT_EQ(Lay("", {0, 0, 100, 100}).layout.lines, 0); }

}  // namespace
}  // namespace brimhold
