#pragma once

namespace brimhold {

// One face at one pixel size.
struct GlyphStyle {
  float size = 16;
  bool bold = false;
  bool italic = false;
  bool operator==(const GlyphStyle&) const = default;
};

// What text layout needs to know about the fonts, in pixels.
class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  virtual float Advance(char32_t codePoint, const GlyphStyle& style) = 0;
  // Height of one line, and the part of it above the baseline.
  virtual float LineHeight(float size) = 0;
  virtual float Ascent(float size) = 0;
  // Changes when the same text would measure differently (new glyphs in the fonts).
  virtual int generation() const { return 0; }
};

// Every glyph the same width, for layout without fonts.
class FixedMetrics : public TextMetrics {
public:
  explicit FixedMetrics(float advancePerSize = 0.5f) : advance_(advancePerSize) {}
  float Advance(char32_t, const GlyphStyle& style) override { return style.size * advance_; }
  float LineHeight(float size) override { return size; }
  float Ascent(float size) override { return size * 0.8f; }

private:
  float advance_;
};

}  // namespace brimhold
