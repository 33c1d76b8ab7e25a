/*
 * Loads font files on first use, rasterises them into one ImGui atlas and measures characters from
 * it. Advance() notes characters the atlas lacks, and Refresh() later moves them into the included
 * set and rebuilds. A rebuild clears the atlas, so ImFont pointers and pixels obtained earlier
 * must be fetched again afterwards.
 */
#include "platform/ui/ui_fonts.h"

#include <imgui.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/log/log.h"

namespace brimhold {
namespace {

constexpr float RasterSize = 32.0f;
constexpr char32_t FirstFreeBreakingBlock = 0x2E80;  // CJK and after: added a character at a time
constexpr char32_t BlockSize = 128;

const std::array<std::array<const char*, 2>, 4> FaceFiles{{
    {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSans-Italic.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSans-BoldItalic.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"},
}};
const std::array<const char*, 2> CjkFiles{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};

struct FontFile {
  std::string path;
  std::vector<char> bytes;
};

// The first file that opens and is not empty wins; if none does, both path and bytes come back
// empty, which callers test for.
FontFile ReadFirst(const char* const* paths, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::ifstream in(paths[i], std::ios::binary);
    if (!in) continue;
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!bytes.empty()) return {paths[i], std::move(bytes)};
  }
  return {};
}

// Bit 0 is bold and bit 1 italic, so bold italic is 3; FaceFiles, faces and built all follow this
// order.
int FaceIndex(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

}  // namespace

struct UiFonts::Impl {
  // The atlas reads these bytes in place without owning them, so they have to stay loaded for
  // every rebuild.
  std::array<FontFile, 4> faces;
  FontFile cjk;
  ImFontAtlas atlas;
  std::array<ImFont*, 4> built{};
  std::set<char32_t> included;  // in the atlas's ranges (whether or not a face has them)
  std::set<char32_t> wanted;
  // ImGui keeps only a pointer to a range list until the atlas is built, so both lists are
  // members.
  ImVector<ImWchar> ranges;
  ImVector<ImWchar> cjkRanges;
  int generation = 0;
  bool loaded = false;

  void Load() {
    for (std::size_t f = 0; f < faces.size(); ++f) faces[f] = ReadFirst(FaceFiles[f].data(), FaceFiles[f].size());
    cjk = ReadFirst(CjkFiles.data(), CjkFiles.size());
    if (faces[0].bytes.empty()) LogWarning("No UI font file found; using the built-in font");
    for (char32_t c = 0x20; c < 0x180; ++c) included.insert(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0xFFFD})
      included.insert(c);
    loaded = true;
    Build();
  }

  // Writes inclusive first and last pairs ended by a zero, as ImGui expects: 0x41, 0x42, 0x43 and
  // 0x61 become 0x41, 0x43, 0x61, 0x61, 0.
  static void ToRanges(const std::set<char32_t>& codePoints, ImVector<ImWchar>& out) {
    out.clear();
    for (auto it = codePoints.begin(); it != codePoints.end();) {
      const char32_t first = *it;
      char32_t last = first;
      while (++it != codePoints.end() && *it == last + 1) last = *it;
      out.push_back(static_cast<ImWchar>(first));
      out.push_back(static_cast<ImWchar>(last));
    }
    out.push_back(0);
  }

  void Build() {
    atlas.Clear();
    std::set<char32_t> latin, wide;
    for (char32_t c : included) (c < FirstFreeBreakingBlock ? latin : wide).insert(c);
    ToRanges(latin, ranges);
    ToRanges(wide, cjkRanges);
    for (std::size_t f = 0; f < faces.size(); ++f) {
      // A missing bold italic falls back to bold and then to regular; a missing bold or italic
      // falls back to regular.
      FontFile& file = faces[f].bytes.empty() ? faces[f & 1].bytes.empty() ? faces[0] : faces[f & 1] : faces[f];
      if (file.bytes.empty()) {
        built[f] = atlas.AddFontDefault();
        continue;
      }
      ImFontConfig config;
      config.FontDataOwnedByAtlas = false;
      config.OversampleH = 2;
      built[f] = atlas.AddFontFromMemoryTTF(file.bytes.data(), static_cast<int>(file.bytes.size()), RasterSize, &config,
                                            ranges.Data);
      // Merge mode adds glyphs to the font added just before, so this has to follow each face
      // directly.
      if (!cjk.bytes.empty() && wide.size() > 0) {
        ImFontConfig merge;
        merge.FontDataOwnedByAtlas = false;
        merge.MergeMode = true;
        merge.OversampleH = 1;
        atlas.AddFontFromMemoryTTF(cjk.bytes.data(), static_cast<int>(cjk.bytes.size()), RasterSize, &merge,
                                   cjkRanges.Data);
      }
    }
    if (!atlas.Build()) LogError("UI font atlas could not be built");
    atlas.TexID = AtlasTexture();
    ++generation;
  }

  void Ask(char32_t c) {
    // A character already included but absent from the font files is not asked for again;
    // otherwise each measurement of it would cause another rebuild.
    if (c > 0xFFFF || included.count(c)) return;
    if (c >= FirstFreeBreakingBlock) {
      wanted.insert(c);
      return;
    }
    // Alphabets come in whole blocks to save rebuilds: 0x416 asks for 0x400 to 0x47F.
    const char32_t start = c - c % BlockSize;
    for (char32_t k = start; k < start + BlockSize; ++k) wanted.insert(k);
  }
};

UiFonts::UiFonts() : impl_(std::make_unique<Impl>()) {}
UiFonts::~UiFonts() = default;

ImFont* UiFonts::Face(bool bold, bool italic) {
  if (!impl_->loaded) impl_->Load();
  return impl_->built[FaceIndex(bold, italic)];
}

bool UiFonts::HasItalicFace() const { return !impl_->faces[2].bytes.empty(); }

float UiFonts::Advance(char32_t c, const GlyphStyle& style) {
  ImFont* face = Face(style.bold, style.italic);
  if (c <= 0xFFFF && !face->FindGlyphNoFallback(static_cast<ImWchar>(c))) impl_->Ask(c);
  const float advance = c <= 0xFFFF ? face->GetCharAdvance(static_cast<ImWchar>(c)) : face->FallbackAdvanceX;
  // Glyphs are measured at the raster size and scaled: an advance of 16 at 32 becomes 12 at size
  // 24.
  return advance * style.size / face->FontSize;
}

float UiFonts::LineHeight(float size) { return size; }

float UiFonts::Ascent(float size) {
  ImFont* face = Face(false, false);
  return face->Ascent * size / face->FontSize;
}

// Measuring only collects requests, so the atlas stays stable until this is called.
bool UiFonts::Refresh() {
  if (impl_->wanted.empty()) return false;
  impl_->included.insert(impl_->wanted.begin(), impl_->wanted.end());
  impl_->wanted.clear();
  impl_->Build();
  return true;
}

int UiFonts::generation() const { return impl_->generation; }

const std::string& UiFonts::regularFace() const { return impl_->faces[0].path; }

UiFonts::Pixels UiFonts::AtlasPixels() {
  // Called for its side effect: it loads the fonts if nothing has yet.
  Face(false, false);
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  impl_->atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  return {pixels, width, height};
}

void* UiFonts::AtlasTexture() {
  // Only the address matters, as a unique mark for the atlas texture; the value is not used.
  static int token;
  return &token;
}

}  // namespace brimhold
