/*
 * Keeps a Dear ImGui draw list with shared data of its own and exposes its buffers in the
 * renderer's types. Begin must come before a frame's drawing, since it sets the font, atlas
 * coordinates and clip that drawing reads. Vertices and indices are views into the list, which
 * further drawing or the next Begin can invalidate; commands are copied out.
 */
#include "platform/ui/ui_draw_list.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstddef>

#include "platform/ui/ui_fonts.h"

namespace brimhold {

// Vertices() reinterprets ImGui's buffer without converting it, so size and offsets must match
// exactly.
static_assert(sizeof(UiVertex) == sizeof(ImDrawVert));
static_assert(offsetof(UiVertex, position) == offsetof(ImDrawVert, pos));
static_assert(offsetof(UiVertex, uv) == offsetof(ImDrawVert, uv));
static_assert(offsetof(UiVertex, color) == offsetof(ImDrawVert, col));
static_assert(sizeof(ImDrawIdx) == sizeof(std::uint16_t));

struct UiDrawList::Impl {
  // Declared before the list, which keeps a pointer to it and so must be built after it and
  // destroyed first.
  ImDrawListSharedData shared;
  ImDrawList list{&shared};
};

UiDrawList::UiDrawList() : impl_(std::make_unique<Impl>()) { impl_->shared.SetCircleTessellationMaxError(0.3f); }
UiDrawList::~UiDrawList() = default;

void UiDrawList::Begin(UiFonts& fonts, Vec2 screen) {
  screen_ = screen;
  ImFont* font = fonts.Face(false, false);
  ImDrawListSharedData& shared = impl_->shared;
  shared.Font = font;
  shared.FontSize = font->FontSize;
  shared.TexUvWhitePixel = font->ContainerAtlas->TexUvWhitePixel;
  shared.TexUvLines = font->ContainerAtlas->TexUvLines;
  shared.ClipRectFullscreen = ImVec4(0, 0, screen.x, screen.y);
  // Vertex offsets let a frame go past the 65,536 vertices that 16-bit indices can reach. The
  // flags are set before the reset below, which copies them into the list.
  shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                        ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
  ImDrawList& list = impl_->list;
  list._ResetForNewFrame();
  list.PushTextureID(UiFonts::AtlasTexture());
  list.PushClipRectFullScreen();
}

std::span<const UiVertex> UiDrawList::Vertices() const {
  const auto& buffer = impl_->list.VtxBuffer;
  return {reinterpret_cast<const UiVertex*>(buffer.Data), static_cast<std::size_t>(buffer.Size)};
}

std::span<const std::uint16_t> UiDrawList::Indices() const {
  const auto& buffer = impl_->list.IdxBuffer;
  return {buffer.Data, static_cast<std::size_t>(buffer.Size)};
}

std::vector<UiDrawCommand> UiDrawList::Commands() const {
  std::vector<UiDrawCommand> commands;
  for (const ImDrawCmd& cmd : impl_->list.CmdBuffer) {
    if (cmd.ElemCount == 0 || cmd.UserCallback) continue;
    // ImGui stores a clip as two corners: x from 10 to 110 becomes a width of 100.
    const UiRect clip{cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z - cmd.ClipRect.x, cmd.ClipRect.w - cmd.ClipRect.y};
    commands.push_back({clip, cmd.IdxOffset, cmd.ElemCount, cmd.VtxOffset});
  }
  return commands;
}

ImDrawList& UiDrawList::imgui() { return impl_->list; }
const ImDrawList& UiDrawList::imgui() const { return impl_->list; }

std::uint32_t PackColor(float r, float g, float b, float a) {
  // Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

}  // namespace brimhold
