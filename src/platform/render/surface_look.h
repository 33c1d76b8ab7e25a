#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace brimhold {

// How a surface looks: the map materials, and plain for painted models (players, weapons,
// effects) whose colour comes from the instance.
enum class SurfaceLook : int { Concrete, Wood, Cardboard, Metal, Untagged, Plain };
inline constexpr int SurfaceLookCount = 6;

// The look of a surface tag ("Concrete", "Wood", ...); Untagged for any other tag.
SurfaceLook SurfaceLookOfTag(std::string_view tag);

// A square RGBA texture that tiles, made from the look's own pattern (no image files).
std::vector<std::uint8_t> GenerateSurfaceTexture(SurfaceLook look, int size);

}  // namespace brimhold
