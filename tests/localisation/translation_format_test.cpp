/*
 * Runs FormatTranslation over a table of formats, arguments and expected texts, covering
 * reordered, repeated and escaped placeholders as well as malformed ones.
 */
#include "localisation/translation_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimhold {
namespace {

TEST(FormatTranslation, FillsEachPlaceholderOnceAndShowsMalformedFormatsAsTheyAre) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
  };
  // One bad placeholder leaves the whole format untouched: "Remove {0} and {1}" with a single
  // argument keeps its {0} as well, since index 1 has no argument. A surplus argument is no error.
  // The long index is too big for a 64-bit integer and must still be shown as written.
  const Case cases[] = {
      {"Remove {0} from your friends?", {"Alice"}, "Remove Alice from your friends?"},
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"{0}{0}", {"x"}, "xx"},
      {"no placeholders", {"unused"}, "no placeholders"},
      // An argument's braces are text, never a placeholder read again.
      {"Remove {0}?", {"{1}{0}"}, "Remove {1}{0}?"},
      {"Remove {0}?", {"{{"}, "Remove {{?"},
      {"{{literal}} {0}", {"x"}, "{literal} x"},
      // Malformed: shown as is, not half filled.
      {"Remove {0", {"Alice"}, "Remove {0"},
      {"Remove 0}", {"Alice"}, "Remove 0}"},
      {"Remove {}", {"Alice"}, "Remove {}"},
      {"Remove {x}", {"Alice"}, "Remove {x}"},
      {"Remove {-1}", {"Alice"}, "Remove {-1}"},
      {"Remove {0} and {1}", {"Alice"}, "Remove {0} and {1}"},
      {"Remove {99999999999999999999999}", {"Alice"}, "Remove {99999999999999999999999}"},
      {"", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTranslation(c.format, c.args), c.expected) << c.format;
}

}  // namespace
}  // namespace brimhold
