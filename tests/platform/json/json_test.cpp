/*
 * Checks that JSON parsing keeps member order and refuses bad text with a reason, and that dumping
 * copes with invalid UTF-8.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <string>

namespace brimhold {
namespace {

TEST(Json, ParseKeepsMemberOrder) {
  const auto parsed = ParseJson(R"({"zeta": 1, "alpha": [true, null], "mid": "x"})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(DumpJson(*parsed), R"({"zeta":1,"alpha":[true,null],"mid":"x"})");
}

TEST(Json, BadInputGivesNothingAndAReason) {
  // Balanced brackets one level too deep, so depth is the sole ground for refusal.
  const std::string deep = std::string(MaxJsonDepth + 1, '[') + std::string(MaxJsonDepth + 1, ']');
  const std::string deepInString = "[\"" + std::string(5000, '[') + "\"]";
  // The explicit length 7 keeps the zero byte inside the text, where a plain literal would stop at
  // it. The 100000 unclosed brackets must be reported as too deep and not as a syntax error.
  struct Case {
    std::string text;
    std::string reasonContains;
  } cases[] = {
      {"", "parse error"},
      {"{\"a\": 1", "parse error"},
      {"[1, 2,]", "parse error"},
      {"{\"a\": 1} trailing", "parse error"},
      {"\"\xff\xfe\"", "parse error"},  // not UTF-8
      {"1e99999", "number overflow"},
      {"{'single': 1}", "parse error"},
      {std::string("[1\0, 2]", 7), "parse error"},
      {std::string(100000, '['), "nesting deeper than 256"},
      {deep, "nesting deeper than 256"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, &error)) << c.text.substr(0, 40);
    EXPECT_NE(error.find(c.reasonContains), std::string::npos) << error;
    EXPECT_FALSE(ParseJson(c.text));  // no error wanted: still no throw
  }
  // Exactly the permitted depth still parses, which pins the limit from both sides.
  const std::string deepest = std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']');
  EXPECT_TRUE(ParseJson(deepest));
  EXPECT_TRUE(ParseJson(deepInString));  // brackets inside a string are text
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  Json value = {{"name", std::string("bad\xff")}};
  // The stray byte becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(DumpJson(value), "{\"name\":\"bad\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace brimhold
