#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "platform/math/vec3.h"

namespace brimhold {

// One hit box of the player body, placed from the middle of the player's capsule, and what
// a hit on it multiplies the damage by.
struct BodyRegion {
  std::string_view name;
  float radius;
  float height;  // 0 for a sphere; a capsule stands along y
  Vec3 position;
  float multiplier;
  bool partOfHead;
};

inline constexpr std::array<BodyRegion, 7> PlayerBodyRegions{{
    {"Head", 0.15f, 0, {0, 0.72f, 0}, 2.0f, true},
    {"Chest", 0.22f, 0.6f, {0, 0.3f, 0}, 1.0f, false},
    {"Stomach", 0.2f, 0.45f, {0, -0.1f, 0}, 1.0f, false},
    {"ArmLeft", 0.07f, 0.6f, {-0.3f, 0.25f, 0}, 0.75f, false},
    {"ArmRight", 0.07f, 0.6f, {0.3f, 0.25f, 0}, 0.75f, false},
    {"LegLeft", 0.09f, 0.9f, {-0.12f, -0.55f, 0}, 0.75f, false},
    {"LegRight", 0.09f, 0.9f, {0.12f, -0.55f, 0}, 0.75f, false},
}};

// The most any one region multiplies a hit by, and never less than a plain hit.
constexpr float LargestMultiplier(std::span<const BodyRegion> regions) {
  float largest = 1;
  for (const BodyRegion& region : regions) largest = std::max(largest, region.multiplier);
  return largest;
}

}  // namespace brimhold
