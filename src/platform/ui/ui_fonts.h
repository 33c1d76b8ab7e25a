#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text_metrics.h"

struct ImFont;

namespace brimhold {

// The UI's fonts: a regular, bold, italic and bold-italic face from the system's font
// packages (Latin, Greek and Cyrillic faces, with a CJK face merged in), rasterised into
// one atlas. The atlas starts with the Latin blocks; measuring a character it lacks asks
// for it, and Refresh() rebuilds the atlas with every character asked for (the UI system
// does so within the frame that asked, before it is drawn). Without any font file, the built-in ASCII font.
class UiFonts : public TextMetrics {
public:
  UiFonts();
  ~UiFonts() override;
  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;

  float Advance(char32_t codePoint, const GlyphStyle& style) override;
  float LineHeight(float size) override;
  float Ascent(float size) override;

  // Rebuilds the atlas if characters were asked for; true when it changed.
  bool Refresh();
  // Counts rebuilds, so laid-out texts know when to lay out again.
  int generation() const override;
  // The file of the regular face, empty for the built-in font.
  const std::string& regularFace() const;

  struct Pixels {
    const std::uint8_t* rgba = nullptr;
    int width = 0, height = 0;
  };
  Pixels AtlasPixels();
  // What the atlas's draw commands carry as their texture.
  static void* AtlasTexture();

  ImFont* Face(bool bold, bool italic);
  // Whether the face has its own italic glyphs (else italics are slanted by the painter).
  bool HasItalicFace() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace brimhold
