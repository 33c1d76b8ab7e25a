/*
 * Turns the shapes and text widgets ask for into ImGui draw list entries. Each shape or text call
 * packs its colour with the current opacity, gives up if the result is fully transparent, and
 * otherwise appends to the list in call order, so later calls land on top. Opacity and clip are
 * state that affects only the calls made after they are set.
 */
#include "platform/ui/ui_painter.h"

#include <imgui.h>

#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_fonts.h"

namespace brimhold {
namespace {

constexpr float ItalicSlant = 0.2f;

ImVec2 Im(Vec2 v) { return {v.x, v.y}; }

}  // namespace

// Opacity scales alpha alone: a colour with alpha 0.5 drawn at opacity 0.5 is packed with alpha
// 0.25.
std::uint32_t UiPainter::Pack(Color color) const { return PackColor(color.r, color.g, color.b, color.a * opacity_); }

void UiPainter::FillRect(const UiRect& rect, Color color, float rounding) {
  const std::uint32_t packed = Pack(color);
  // Alpha is the top byte of the packed colour. Testing it after packing also catches colours that
  // only the opacity made invisible.
  if (packed >> 24 == 0) return;
  list_.imgui().AddRectFilled(Im(rect.Min()), Im(rect.Max()), packed, rounding);
}

void UiPainter::StrokeRect(const UiRect& rect, Color color, float thickness, float rounding) {
  const std::uint32_t packed = Pack(color);
  if (packed >> 24 == 0) return;
  list_.imgui().AddRect(Im(rect.Min()), Im(rect.Max()), packed, rounding, 0, thickness);
}

void UiPainter::FillCircle(Vec2 centre, float radius, Color color) {
  const std::uint32_t packed = Pack(color);
  if (packed >> 24 == 0) return;
  list_.imgui().AddCircleFilled(Im(centre), radius, packed);
}

void UiPainter::StrokeCircle(Vec2 centre, float radius, Color color, float thickness) {
  const std::uint32_t packed = Pack(color);
  if (packed >> 24 == 0) return;
  // Zero segments lets ImGui choose the count from the radius.
  list_.imgui().AddCircle(Im(centre), radius, packed, 0, thickness);
}

void UiPainter::Line(Vec2 from, Vec2 to, Color color, float thickness) {
  const std::uint32_t packed = Pack(color);
  if (packed >> 24 == 0) return;
  list_.imgui().AddLine(Im(from), Im(to), packed, thickness);
}

void UiPainter::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  const std::uint32_t packed = Pack(color);
  if (packed >> 24 == 0) return;
  list_.imgui().AddTriangleFilled(Im(a), Im(b), Im(c), packed);
}

void UiPainter::FillPolygon(const std::vector<Vec2>& clockwise, Color color) {
  const std::uint32_t packed = Pack(color);
  if (packed >> 24 == 0 || clockwise.size() < 3) return;
  // The cast below reads the Vec2 array as ImVec2, so a field added to Vec2 must stop the build
  // here.
  static_assert(sizeof(Vec2) == sizeof(ImVec2));
  // ImGui needs a convex outline, and its anti-aliased edge depends on the clockwise order.
  list_.imgui().AddConvexPolyFilled(reinterpret_cast<const ImVec2*>(clockwise.data()),
                                    static_cast<int>(clockwise.size()), packed);
}

void UiPainter::DrawText(const PlacedText& piece, Vec2 offset) {
  const std::uint32_t packed = Pack(piece.color);
  if (packed >> 24 == 0 || piece.text.empty()) return;
  ImDrawList& list = list_.imgui();
  // Marks where this piece's vertices begin, so the slant below leaves earlier text alone.
  const int firstVertex = list.VtxBuffer.Size;
  ImFont* face = fonts_.Face(piece.style.bold, piece.style.italic);
  const char* text = piece.text.data();
  const Vec2 at = piece.position + offset;
  list.AddText(face, piece.style.size, Im(at), packed, text, text + piece.text.size());
  if (!piece.style.italic || fonts_.HasItalicFace()) return;
  // Slant the upright glyphs about the baseline.
  const float baseline = at.y + fonts_.Ascent(piece.style.size);
  for (int v = firstVertex; v < list.VtxBuffer.Size; ++v) {
    ImDrawVert& vertex = list.VtxBuffer[v];
    // A vertex 20 pixels above the baseline moves 4 right, one 10 below moves 2 left, and one on
    // it stays.
    vertex.pos.x += (baseline - vertex.pos.y) * ItalicSlant;
  }
}

void UiPainter::DrawTexts(const std::vector<PlacedText>& pieces, Vec2 offset) {
  for (const PlacedText& piece : pieces) DrawText(piece, offset);
}

// Needs a matching PopClip, or later drawing stays cut to this rectangle.
void UiPainter::PushClip(const UiRect& rect) { list_.imgui().PushClipRect(Im(rect.Min()), Im(rect.Max()), true); }

void UiPainter::PopClip() { list_.imgui().PopClipRect(); }

}  // namespace brimhold
