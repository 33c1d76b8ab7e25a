/*
 * Runs FindInvalidUtf8 over a table of byte strings and compares the index it returns with the
 * expected one, which is npos for well-formed text. Cases() builds the table, and the suite at the
 * end turns its rows into separate tests named through CaseName.
 */
#include "platform/net/wire/utf8.h"

#include <gtest/gtest.h>

#include "platform/net/wire/case_name.h"

namespace brimhold::wire {
namespace {

struct Utf8Case {
  const char* name;
  // A std::string rather than a char pointer, so the row with a zero byte in the middle keeps its
  // length of 3.
  std::string text;
  std::size_t firstBad;  // npos when valid
};

constexpr std::size_t kValid = std::string_view::npos;

std::vector<Utf8Case> Cases() {
  // The expected index is where the bad sequence starts, not where it breaks: "ok\xE2\x82" gives
  // 2. The literal before "b" is split because \x82b would be read as one hex escape.
  return {
      {"empty", "", kValid},
      {"ascii with nul", std::string("a\0b", 3), kValid},
      {"two bytes smallest", "\xC2\x80", kValid},
      {"three bytes smallest", "\xE0\xA0\x80", kValid},
      {"before surrogates", "\xED\x9F\xBF", kValid},
      {"after surrogates", "\xEE\x80\x80", kValid},
      {"three bytes largest", "\xEF\xBF\xBF", kValid},
      {"four bytes smallest", "\xF0\x90\x80\x80", kValid},
      {"largest code point", "\xF4\x8F\xBF\xBF", kValid},
      {"lone continuation", "a\x80", 1},
      {"overlong nul", "\xC0\x80", 0},
      {"overlong two bytes", "\xC1\xBF", 0},
      {"overlong three bytes", "ab\xE0\x9F\xBF", 2},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0},
      {"first surrogate", "\xED\xA0\x80", 0},
      {"last surrogate", "x\xED\xBF\xBF", 1},
      {"above the largest code point", "\xF4\x90\x80\x80", 0},
      {"lead byte F5", "\xF5\x80\x80\x80", 0},
      {"byte FF", "\xFF", 0},
      {"cut off at the end", "ok\xE2\x82", 2},
      {"cut off in the middle",
       "a\xE2\x82"
       "b",
       1},
      {"missing continuation", "\xF0\x9F\x98", 0},
  };
}

class Utf8ValidationCase : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ValidationCase, FindsTheFirstBadByte) { EXPECT_EQ(FindInvalidUtf8(GetParam().text), GetParam().firstBad); }

INSTANTIATE_TEST_SUITE_P(Texts, Utf8ValidationCase, testing::ValuesIn(Cases()), CaseName<Utf8Case>);

}  // namespace
}  // namespace brimhold::wire
