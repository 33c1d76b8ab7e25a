#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/ui/ui_rect.h"

struct ImDrawList;

namespace brimhold {

class UiFonts;

// One vertex as the renderer takes it: position in pixels, atlas coordinates, colour
// packed as bytes R, G, B, A (little-endian ABGR).
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  std::uint32_t color = 0;
};

// Draw indices [indexOffset, indexOffset + indexCount) with vertices counted from
// vertexOffset, scissored to clip; the texture is always the font atlas.
struct UiDrawCommand {
  UiRect clip;
  std::uint32_t indexOffset = 0;
  std::uint32_t indexCount = 0;
  std::uint32_t vertexOffset = 0;
};

// The triangles of one UI frame, kept in a Dear ImGui draw list.
class UiDrawList {
public:
  UiDrawList();
  ~UiDrawList();
  UiDrawList(const UiDrawList&) = delete;
  UiDrawList& operator=(const UiDrawList&) = delete;

  // Empties the list for a frame on a screen of that size.
  void Begin(UiFonts& fonts, Vec2 screen);

  std::span<const UiVertex> Vertices() const;
  std::span<const std::uint16_t> Indices() const;
  std::vector<UiDrawCommand> Commands() const;
  Vec2 screen() const { return screen_; }

  ImDrawList& imgui();
  const ImDrawList& imgui() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Vec2 screen_;
};

// Packs a colour for a vertex, its alpha multiplied by opacity.
std::uint32_t PackColor(float r, float g, float b, float a);

}  // namespace brimhold
