/*
 * Turns markup into styled runs in one left-to-right pass. The scan cuts the input at each '<' and
 * '&' and hands the text between them to a builder, which keeps the list of open tags and gives
 * each stretch the style they add up to. A possible tag is offered to the builder first and
 * becomes a literal '<' when refused, so no input makes parsing fail. Plain text comes from the
 * same parse, so both agree on what counts as a tag.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace brimhold {
namespace {

// Counts the characters between the brackets; a longer tag is shown as text.
constexpr std::size_t LongestTag = 32;
constexpr float LargestSize = 512;

enum class TagKind { Bold, Italic, Colour, Size };

struct OpenTag {
  TagKind kind;
  Color color;
  float size = 0;
};

struct NamedColour {
  std::string_view name;
  Color color;
};

constexpr std::array<NamedColour, 14> NamedColours{{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
}};

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Takes a name or a '#' value, with or without one pair of double quotes around it. Names must
// match in case, hex digits need not.
std::optional<Color> ParseColour(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (value.empty()) return std::nullopt;
  if (value.front() != '#') {
    for (const NamedColour& named : NamedColours)
      if (named.name == value) return named.color;
    return std::nullopt;
  }
  value.remove_prefix(1);
  if (value.size() != 6 && value.size() != 8) return std::nullopt;
  // Alpha starts at 1, so six digits give an opaque colour: "#ff8000" becomes 1, 128/255, 0, 1.
  std::array<float, 4> channels{0, 0, 0, 1};
  for (std::size_t i = 0; i < value.size(); i += 2) {
    const auto high = HexDigit(value[i]), low = HexDigit(value[i + 1]);
    if (!high || !low) return std::nullopt;
    channels[i / 2] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseSize(std::string_view value) {
  float size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The number must use up the whole value: "12px" stops at the 'p' and is refused.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(size)) return std::nullopt;
  if (size <= 0 || size > LargestSize) return std::nullopt;
  return size;
}

std::optional<OpenTag> ParseOpening(std::string_view tag) {
  if (tag == "b") return OpenTag{TagKind::Bold, {}, 0};
  if (tag == "i") return OpenTag{TagKind::Italic, {}, 0};
  if (tag.starts_with("color="))
    if (auto color = ParseColour(tag.substr(6))) return OpenTag{TagKind::Colour, *color, 0};
  if (tag.starts_with("size="))
    if (auto size = ParseSize(tag.substr(5))) return OpenTag{TagKind::Size, {}, *size};
  return std::nullopt;
}

std::optional<TagKind> ParseClosing(std::string_view tag) {
  if (tag == "/b") return TagKind::Bold;
  if (tag == "/i") return TagKind::Italic;
  if (tag == "/color") return TagKind::Colour;
  if (tag == "/size") return TagKind::Size;
  return std::nullopt;
}

class RunBuilder {
public:
  void Append(std::string_view text) {
    if (text.empty()) return;
    RichRun style = CurrentStyle();
    // Text in an unchanged style joins the last run, so "a &amp; b" is appended in three parts but
    // gives one run.
    if (!runs_.empty() && runs_.back().SameStyle(style)) {
      runs_.back().text += text;
      return;
    }
    style.text = text;
    runs_.push_back(std::move(style));
  }

  // False when the tag is not markup (so it is shown as text).
  bool Apply(std::string_view tag) {
    if (auto open = ParseOpening(tag)) {
      open_.push_back(*open);
      return true;
    }
    const auto closing = ParseClosing(tag);
    if (!closing) return false;
    // Searches from the newest tag back, and the match need not be the newest of all: in
    // "<b><i>x</b>y" the bold tag goes and y stays italic.
    const auto match = std::find_if(open_.rbegin(), open_.rend(), [&](const OpenTag& t) { return t.kind == *closing; });
    if (match == open_.rend()) return false;
    // The base of a reverse iterator is one element further on, so it is stepped once to erase the
    // match itself.
    open_.erase(std::next(match).base());
    return true;
  }

  std::vector<RichRun> Take() { return std::move(runs_); }

private:
  RichRun CurrentStyle() const {
    RichRun style;
    // Goes from oldest to newest, so the innermost colour or size wins, and closing it brings the
    // outer one back.
    for (const OpenTag& tag : open_) {
      if (tag.kind == TagKind::Bold) style.bold = true;
      if (tag.kind == TagKind::Italic) style.italic = true;
      if (tag.kind == TagKind::Colour) style.color = tag.color;
      if (tag.kind == TagKind::Size) style.size = tag.size;
    }
    return style;
  }

  std::vector<OpenTag> open_;
  std::vector<RichRun> runs_;
};

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Entities{
    {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}};

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view markup) {
  RunBuilder builder;
  std::size_t at = 0;
  while (at < markup.size()) {
    const std::size_t special = markup.find_first_of("<&", at);
    // When nothing special is left the count is larger than the remaining text, and substr stops
    // at the end.
    builder.Append(markup.substr(at, special - at));
    if (special == std::string_view::npos) break;
    at = special;
    if (markup[at] == '&') {
      const auto entity = std::find_if(Entities.begin(), Entities.end(),
                                       [&](const auto& e) { return markup.substr(at).starts_with(e.first); });
      if (entity != Entities.end()) {
        builder.Append(entity->second);
        // The decoded character is not scanned again, so "&amp;lt;" shows as "&lt;" and not as
        // "<".
        at += entity->first.size();
      } else {
        builder.Append("&");
        ++at;
      }
      continue;
    }
    // Stopping at a second '<' as well keeps a stray one from swallowing a real tag: in "a < b
    // <i>" the first is text and <i> still applies.
    const std::size_t close = markup.find_first_of("<>", at + 1);
    const bool complete = close != std::string_view::npos && markup[close] == '>' && close - at - 1 <= LongestTag;
    if (complete && builder.Apply(markup.substr(at + 1, close - at - 1))) {
      at = close + 1;
    } else {
      builder.Append("<");
      // Skips just the bracket; what follows is scanned again, so entities inside a refused tag
      // are still decoded.
      ++at;
    }
  }
  return builder.Take();
}

std::string PlainText(std::string_view markup) {
  std::string plain;
  for (const RichRun& run : ParseRichText(markup)) plain += run.text;
  return plain;
}

}  // namespace brimhold
