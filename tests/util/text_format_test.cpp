/*
 * Table-driven checks of the text helpers: each case pairs an input with the exact string
 * expected.
 */
#include "util/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "util/color_keys.h"

namespace brimhold::utility {
namespace {

// The comma stays before "and" even with two items, and a single item gets neither.
TEST(ToStringArray, JoinsWithAnAndBeforeTheLast) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, ""},
      {{"a"}, "a"},
      {{"a", "b"}, "a, and b"},
      {{"a", "b", "c"}, "a, b, and c"},
  };
  for (const auto& [items, expected] : cases) EXPECT_EQ(ToStringArray(items), expected);
}

TEST(GetTimeFormat, PadsAndSignsMinutesAndSeconds) {
  // A minus on either part signs the whole text, so 0 and -5 give "-00:05". INT_MIN has no
  // positive int counterpart, so negating it as an int would overflow.
  const struct {
    int m, s;
    const char* expected;
  } cases[] = {
      {1, 5, "01:05"},  {-1, 5, "-01:05"},   {0, -5, "-00:05"},
      {10, 0, "10:00"}, {123, 59, "123:59"}, {INT_MIN, 0, "-2147483648:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetTimeFormat(c.m, c.s), c.expected) << c.m << ":" << c.s;
}

// Whole hours drop out: 3725 is 3600 plus 125 seconds, which shows as 02:05.
TEST(ClockText, ShowsMinutesPastTheHourAndSeconds) {
  const struct {
    int seconds;
    const char* expected;
  } cases[] = {{0, "00:00"}, {59, "00:59"}, {600, "10:00"}, {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"}};
  for (const auto& c : cases) EXPECT_EQ(ClockText(c.seconds), c.expected) << c.seconds;
}

TEST(ColorMarkup, WrapsTextInAColourTag) {
  EXPECT_EQ(EncapsulateTextInColor("Killed", "#e64a00"), "<color=#e64a00>Killed</color>");
  EXPECT_EQ(ColorString(ColorKeys::Orange, "+100"), "<color=#FAA00F>+100</color>");
}

}  // namespace
}  // namespace brimhold::utility
