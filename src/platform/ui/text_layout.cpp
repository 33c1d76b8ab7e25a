/*
 * Places styled runs in a box in three steps: the runs become one flat list of measured glyphs,
 * the list is cut into lines held as index ranges, and each line is emitted as pieces that stay
 * within one run. Glyphs remember their run and byte range, so a piece can copy its text straight
 * out of the run. Lines that do not fit are dropped before vertical alignment, so the ones that
 * remain are aligned by their own height.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/encoding/utf8.h"

namespace brimhold {
namespace {

struct Glyph {
  char32_t c;
  std::size_t run;
  std::size_t begin, end;  // bytes in the run's text
  float advance;
  float size;
};

struct Line {
  std::size_t first, last;  // glyphs [first, last)
  float width = 0;
  float height = 0;
  float ascent = 0;
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }
// Scripts written without spaces may break between any two characters.
bool BreaksFreely(char32_t c) { return c >= 0x2E80 && c < 0xFB00; }

std::vector<Glyph> Shape(const std::vector<RichRun>& runs, const TextSettings& settings, float scale,
                         TextMetrics& metrics) {
  std::vector<Glyph> glyphs;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const RichRun& run = runs[r];
    const GlyphStyle style{run.size.value_or(settings.size) * scale, run.bold, run.italic};
    for (std::size_t at = 0; at < run.text.size();) {
      const std::size_t begin = at;
      const char32_t c = DecodeUtf8(run.text, at);
      // A line break has no width and is not looked up in the fonts.
      const float advance = c == '\n' ? 0 : metrics.Advance(c, style);
      glyphs.push_back({c, r, begin, at, advance, style.size});
    }
  }
  return glyphs;
}

// Trailing spaces do not count, so centred and right-aligned lines are placed by their visible
// text. The spaces stay in the line's range and are still emitted.
float TrimmedWidth(const std::vector<Glyph>& glyphs, std::size_t first, std::size_t last) {
  while (last > first && (IsSpace(glyphs[last - 1].c) || glyphs[last - 1].c == '\n')) --last;
  float width = 0;
  for (std::size_t i = first; i < last; ++i) width += glyphs[i].advance;
  return width;
}

// Fills each line greedily and cuts it at the last allowed break when a glyph goes over the width.
// Empty input gives no lines, while text ending in '\n' gives a last, empty one.
std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, float maxWidth, bool wrap) {
  std::vector<Line> lines;
  if (glyphs.empty()) return lines;
  const std::size_t n = glyphs.size();
  // breakAt is where the next line would start; while it equals first, the line has no break point
  // yet.
  std::size_t first = 0, breakAt = 0;
  float x = 0;
  const auto startLine = [&](std::size_t from, bool dropSpaces) {
    first = from;
    while (dropSpaces && first < n && IsSpace(glyphs[first].c)) ++first;
    breakAt = first;
    x = 0;
  };
  for (std::size_t i = 0; i < n;) {
    const Glyph& g = glyphs[i];
    if (g.c == '\n') {
      // The '\n' stays in its line's range, so a blank line still takes its height from that
      // glyph's size.
      lines.push_back({first, i + 1, TrimmedWidth(glyphs, first, i + 1)});
      startLine(i + 1, false);
      i = first;
      continue;
    }
    // Requiring i > first leaves at least one glyph on each line, without which a box narrower
    // than a glyph would loop forever. Spaces may hang over the edge.
    if (wrap && i > first && !IsSpace(g.c) && x + g.advance > maxWidth) {
      // With advances of 10 and a width of 50, "ab cdef" overflows at 'e'; the line ends after the
      // space, with a trimmed width of 20, and the next starts at 'c'.
      const std::size_t at = breakAt > first ? breakAt : i;
      lines.push_back({first, at, TrimmedWidth(glyphs, first, at)});
      startLine(at, true);
      i = first;  // measured again from the new line's start
      continue;
    }
    x += g.advance;
    // Looking at the next glyph too allows a break in front of a freely breaking character that
    // follows a Latin letter.
    if (IsSpace(g.c) || BreaksFreely(g.c) || (i + 1 < n && BreaksFreely(glyphs[i + 1].c))) breakAt = i + 1;
    ++i;
  }
  lines.push_back({first, n, TrimmedWidth(glyphs, first, n)});
  return lines;
}

float AlignX(TextAnchor anchor, float spare) {
  switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return spare / 2;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return spare;
    default:
      return 0;
  }
}

float AlignY(TextAnchor anchor, float spare) {
  switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return spare / 2;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return spare;
    default:
      return 0;
  }
}

}  // namespace

TextLayout LayOutText(const std::vector<RichRun>& runs, const TextSettings& settings, const UiRect& box, float scale,
                      TextMetrics& metrics) {
  const std::vector<Glyph> glyphs = Shape(runs, settings, scale, metrics);
  std::vector<Line> lines = BreakLines(glyphs, box.width, settings.horizontal == HorizontalOverflow::Wrap);
  TextLayout layout;
  const float baseSize = settings.size * scale;
  for (Line& line : lines) {
    // A line without glyphs, as after a final '\n', takes the label's own size.
    float size = line.first < line.last ? 0 : baseSize;
    for (std::size_t i = line.first; i < line.last; ++i) size = std::max(size, glyphs[i].size);
    line.height = metrics.LineHeight(size) * settings.lineSpacing;
    line.ascent = metrics.Ascent(size);
    layout.size.x = std::max(layout.size.x, line.width);
    layout.size.y += line.height;
  }
  std::size_t shown = lines.size();
  if (settings.vertical == VerticalOverflow::Truncate) {
    float height = 0;
    // The small allowance absorbs rounding in the summed heights. The first line that does not fit
    // ends the count, even if a later one is lower.
    for (shown = 0; shown < lines.size() && height + lines[shown].height <= box.height + 0.01f; ++shown)
      height += lines[shown].height;
    layout.truncated = shown < lines.size();
  }
  float shownHeight = 0;
  for (std::size_t l = 0; l < shown; ++l) shownHeight += lines[l].height;
  // Text taller than the box makes the spare height negative, so middle anchors spill over both
  // edges and lower ones over the top.
  float y = box.y + AlignY(settings.anchor, box.height - shownHeight);
  for (std::size_t l = 0; l < shown; ++l) {
    const Line& line = lines[l];
    float x = box.x + AlignX(settings.anchor, box.width - line.width);
    for (std::size_t i = line.first; i < line.last;) {
      const Glyph& start = glyphs[i];
      std::size_t j = i;
      float width = 0;
      while (j < line.last && glyphs[j].run == start.run && glyphs[j].c != '\n') width += glyphs[j++].advance;
      // Nothing was taken, so this glyph is a '\n', which is stepped over and not drawn.
      if (j == i) {
        ++i;
        continue;
      }
      const RichRun& run = runs[start.run];
      const GlyphStyle style{start.size, run.bold, run.italic};
      // Lowers smaller text onto the line's shared baseline: if ascent is 0.8 of the size, size 20
      // on a line of size 40 starts 32 - 16 = 16 pixels down.
      const float top = y + line.ascent - metrics.Ascent(start.size);
      layout.pieces.push_back({{x, top},
                               run.text.substr(start.begin, glyphs[j - 1].end - start.begin),
                               style,
                               run.color.value_or(settings.color),
                               width});
      x += width;
      i = j;
    }
    y += line.height;
  }
  layout.lines = static_cast<int>(shown);
  return layout;
}

}  // namespace brimhold
