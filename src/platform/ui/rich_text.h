#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace brimhold {

// A stretch of text in one style. Colour and size are absent where the text's own apply.
struct RichRun {
  std::string text;
  std::optional<Color> color;
  std::optional<float> size;
  bool bold = false;
  bool italic = false;

  bool SameStyle(const RichRun& o) const {
    return color == o.color && size == o.size && bold == o.bold && italic == o.italic;
  }
};

// Splits markup into styled runs. Tags: <b>, <i>, <color=#rrggbb>, <color=#rrggbbaa>,
// <color=name>, <size=N> and their closing forms; they nest, and a closing tag ends the
// latest open tag of its kind. Anything else that looks like a tag (unknown names, bad
// values, a closing tag with nothing open, a '<' without '>') is shown as written. The
// entities &lt; &gt; &amp; stand for those characters, which is how player text is escaped.
std::vector<RichRun> ParseRichText(std::string_view markup);

// Markup with the tags removed: what a reader of the text sees.
std::string PlainText(std::string_view markup);

}  // namespace brimhold
